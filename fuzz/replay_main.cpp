// Replays every file below the folders it is given through a fuzz target's entry, in name order, so that the
// seed corpus and every input a target ever crashed on run in the ordinary (sanitized) test build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
    {
        LLVMFuzzerInitialize(&argc, &argv);
    }

    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(argv[i], error), end; !error && it != end;
             it.increment(error))
        {
            if (it->is_regular_file())
            {
                inputs.push_back(it->path());
            }
        }
        if (error)
        {
            std::fprintf(stderr, "Cannot read the corpus folder %s: %s\n", argv[i], error.message().c_str());
            return 1;
        }
    }
    // An empty corpus replays nothing and would pass without testing anything.
    if (inputs.empty())
    {
        std::fprintf(stderr, "No corpus files to replay.\n");
        return 1;
    }
    std::sort(inputs.begin(), inputs.end());

    for (const std::filesystem::path& input : inputs)
    {
        std::ifstream file(input, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The file's name goes to standard error first, so a crash names the input that caused it.
        std::fprintf(stderr, "replaying %s (%zu bytes)\n", input.c_str(), bytes.size());
        // As libFuzzer does, an empty input still comes with a valid pointer.
        static const uint8_t kNoBytes = 0;
        LLVMFuzzerTestOneInput(bytes.empty() ? &kNoBytes : bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    return 0;
}
