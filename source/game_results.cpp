/*
 * Holds the current and best scores as two process-wide counters; adding to the current score
 * lifts the best with it, and either reset can zero the best.
 */
#include "game_results.hpp"

namespace GameResults
{
unsigned int theCurrentScore = 0;
unsigned int theBestScore = 0;

void ResetGameResults(bool resetBest)
{
    theCurrentScore = 0;
    // The best score survives unless asked for, so a new round can start at zero without losing
    // the record.
    if (resetBest)
    {
        theBestScore = 0;
    }
}

void ResetBestResults()
{
    theBestScore = 0;
}

unsigned int GetCurrentScore()
{
    return theCurrentScore;
}

unsigned int GetBestScore()
{
    return theBestScore;
}

void IncrementCurrentScore(unsigned int const& amount)
{
    theCurrentScore += amount;
    if (theCurrentScore > theBestScore)
    {
        theBestScore = theCurrentScore;
    }
}
} // namespace GameResults
