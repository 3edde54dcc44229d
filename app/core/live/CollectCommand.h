#pragma once
// `orbitmerge collect --listen HOST:PORT --db FILE --key KEY`: receives the game's analytics
// batches (Collector.h) into an event store (EventStore.h) until Ctrl-C or SIGTERM. It listens on
// 127.0.0.1 unless told otherwise. The key may come from $ORBITMERGE_COLLECT_KEY instead of the
// command line, where other users of the machine could read it.
class CommandLine;

namespace CollectCommand {
void Add(CommandLine& line);
} // namespace CollectCommand
