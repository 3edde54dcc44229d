// libFuzzer entry for save codes (see FuzzInputs.h). Seeds: fuzz/corpus/save_code/; dictionary:
// fuzz/save_code.dict.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzInputs.h"

// Hands each libFuzzer input to the save-code check as raw bytes and turns a returned problem text
// into a crash.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orbit::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        orbit::fuzz::SaveCodeInput(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "save_code: %s\n", problem.c_str());
        // Only the abort makes libFuzzer keep the input as a failure.
        std::abort();
    }
    return 0;
}
