#include "support/Recorders.h"

#include "engine/effects/AudioRecorder.h"
#include "platform/AnalyticsSink.h"
#include "platform/Haptics.h"

namespace support {

void SetRecorders(bool on) {
    orbit::AudioRecorder::SetRecording(on);
    orbit::platform::AnalyticsSink::SetRecording(on);
    orbit::platform::Haptics::SetRecording(on);
}

namespace {
// Both switches are constant-initialised, so this may run before or after any other start-up code.
const bool kRecordersOn = (SetRecorders(true), true);
} // namespace

} // namespace support
