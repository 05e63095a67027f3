#pragma once
// A current and a best score for the whole process. The racing game keeps times, not scores, so nothing
// reads these yet; they are kept for game modes that count points.

namespace GameResults
{
extern unsigned int theCurrentScore;
extern unsigned int theBestScore;

void ResetGameResults(bool resetBest);
void ResetBestResults();
unsigned int GetCurrentScore();
unsigned int GetBestScore();
// Adds to the current score (wrapping at 32 bits); a sum above the best score becomes the best score.
void IncrementCurrentScore(unsigned int const& amount);
} // namespace GameResults
