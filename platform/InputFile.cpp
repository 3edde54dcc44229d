/*
 * Reads a whole file into memory up to a bound and reports a refusal as text instead of throwing
 * it.
 */
#include "platform/InputFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace orbit::platform {

std::string InputFile::SizeText(std::size_t bytes) {
    // Only exact multiples get the larger unit: 4194304 gives "4 MiB", 1572864 gives "1536 KiB"
    // and 1500 gives "1500 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

InputFile::Read InputFile::ReadAll(const std::filesystem::path& path, std::size_t maxBytes) {
    Read read;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        read.error = "it is a directory";
        return read;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.error = errno != 0 ? std::strerror(errno) : "it cannot be opened";
        return read;
    }
    // One byte past the bound tells a file of exactly maxBytes from a longer one.
    read.text.resize(maxBytes + 1);
    in.read(read.text.data(), static_cast<std::streamsize>(read.text.size()));
    // A file shorter than the buffer sets eof and fail, which is the normal case here; only bad
    // means a read error. The gcount below then trims the text to what arrived.
    if (in.bad()) {
        read.text.clear();
        read.error = "it cannot be read";
        return read;
    }
    read.text.resize(static_cast<std::size_t>(in.gcount()));
    if (read.text.size() > maxBytes) {
        read.text.clear();
        read.tooLarge = true;
        read.error = "it is larger than " + SizeText(maxBytes) + ", the most read";
        return read;
    }
    read.ok = true;
    return read;
}

} // namespace orbit::platform
