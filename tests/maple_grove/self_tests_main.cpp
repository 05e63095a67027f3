// Runs the framework's registered self-test suites and turns their result lines into a pass or fail.

#include "maple_grove/core/mg_unit_test.hpp"

#include <fstream>
#include <iostream>
#include <string>

// The optional first argument names the results file. RunAllTests writes that file, and the loop
// below reads it back line by line.
int main(int argumentCount, char** argumentValues)
{
    const std::string resultsFile = argumentCount > 1 ? argumentValues[1] : "self_test_results.txt";
    MapleGrove::Core::UnitTest::RunAllTests(resultsFile);

    std::ifstream results(resultsFile);
    int passed = 0;
    int failed = 0;
    for (std::string line; std::getline(results, line);)
    {
        // An rfind at position 0 is a prefix test. Lines that start with none of the three markers
        // are not counted.
        if (line.rfind("[  pass  ]", 0) == 0 || line.rfind("[--weak--]", 0) == 0)
        {
            ++passed;
        }
        else if (line.rfind("[--FAIL--]", 0) == 0)
        {
            ++failed;
        }
    }
    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    // The run exits with 1 when any line failed or when no line passed, so an empty or missing
    // results file also fails.
    return (failed == 0 && passed > 0) ? 0 : 1;
}
