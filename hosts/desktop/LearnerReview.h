#pragma once

#include "LexavoApp.h"

/// The review options of the learner's card, run without a window: --meaning prints the card of a word as one
/// JSON line, --say writes the word spoken aloud as a WAV file. Return the program's exit status.
namespace LearnerReview {
/// Returns true when the flags ask for one of these options.
bool isWanted(const AppFlags& flags);
/// Runs the option the flags ask for; 0 on success (a word without a meaning prints null), 1 when there is
/// nothing to say, 2 when the WAV file cannot be written.
int run(const AppFlags& flags);
} // namespace LearnerReview
