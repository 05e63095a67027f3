// The content generator: writes every file of the game's data folder from the code in this folder, seeded and
// deterministic, so that the same source gives the same bytes on every run.
// Usage: zingo_content <content root>   (the root receives "data/...")

#include "content_writers.hpp"

#include "content_output.hpp"

#include <chrono>
#include <cstdio>

int main(int argumentCount, char** argumentValues)
{
    if (argumentCount != 2)
    {
        fprintf(stderr, "usage: zingo_content <content root>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Content::Output output(argumentValues[1]);
    Content::WriteAllContent(output);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!output.Succeeded())
    {
        fprintf(stderr, "zingo_content: the data folder is incomplete.\n");
        return 1;
    }
    printf("zingo_content: %zu files in %s/data (%.2f s)\n", output.Written().size(), argumentValues[1], seconds);
    return 0;
}
