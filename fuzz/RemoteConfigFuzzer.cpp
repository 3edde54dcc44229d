// libFuzzer entry for the remote config input (see FuzzInputs.h). Seeds: fuzz/corpus/remote_config/.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzInputs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orbit::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        orbit::fuzz::RemoteConfigInput(std::string_view(reinterpret_cast<const char*>(data), size));
    // A non-empty text is a failure found by the input function. Aborting turns it into a crash,
    // which libFuzzer reports and saves together with the input that caused it.
    if (!problem.empty()) {
        std::fprintf(stderr, "remote_config: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
