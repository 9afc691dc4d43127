#pragma once

#include "engine/audio/SpeechSynthesizer.h"

/// The speech data files the page fetches beside it: the shared phoneme data and each voice's pack.
engine::SpeechDataFiles speechFiles();
