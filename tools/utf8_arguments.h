// The command line's arguments after the program's name as UTF-8, as every path is handed to
// the card loader: on Windows from the UTF-16 that wmain gets (the narrow arguments would be in
// the ANSI code page, which has no room for most Chinese names), elsewhere as they come.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include <filesystem>
#endif

namespace velquor::tools {

#ifdef _WIN32
inline std::vector<std::string> utf8_arguments(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::u8string text = std::filesystem::path(argv[i]).u8string();
        args.emplace_back(text.begin(), text.end());
    }
    return args;
}
#else
inline std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}
#endif

}  // namespace velquor::tools

// The entry point of a tool whose `run` takes the arguments as utf8_arguments gives them: wmain
// on Windows, main elsewhere.
#ifdef _WIN32
#define VELQUOR_TOOL_MAIN(run) \
    int wmain(int argc, wchar_t** argv) { return run(velquor::tools::utf8_arguments(argc, argv)); }
#else
#define VELQUOR_TOOL_MAIN(run) \
    int main(int argc, char** argv) { return run(velquor::tools::utf8_arguments(argc, argv)); }
#endif
