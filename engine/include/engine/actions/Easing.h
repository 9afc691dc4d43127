#pragma once

namespace engine::easing {

/// Sine ease-in: starts slow, ends at full speed.
float sineIn(float t);
/// Sine ease-out: starts at full speed, ends slow.
float sineOut(float t);
/// Sine ease-in-out: slow at both ends.
float sineInOut(float t);
/// Elastic ease-in: swings around the start before leaving it; `period` sets the swing length (0.3 typical).
float elasticIn(float t, float period);
/// Elastic ease-out: overshoots the end and settles on it with decaying swings.
float elasticOut(float t, float period);
/// Elastic ease-in-out: swings at both ends (a period of 0 means 0.45).
float elasticInOut(float t, float period);

} // namespace engine::easing
