#pragma once
// The numbers that shape how the car drives and breaks, shared by its driving model and its damage rules.
// Speeds in miles per hour are metres per second times kMetersPerSecondToMilesPerHour.

#include "maple_grove/core/mg_game_timer.hpp"

namespace RacecarTuning
{
constexpr float kMetersPerSecondToMilesPerHour = 2.2369363f;
constexpr float kTolerance = 0.00001f;

// Brake held this long at a standstill would switch to reverse (the unused reverse switch).
const MapleGrove::Game::GameTimer kReverseSwitchDelay(50);
// Wheel steering angle at full lock, degrees.
constexpr float kMaximumSteeringAngle = 40.0f;
// Percent of the velocity removed per step after the finish, and while the throttle is cut.
constexpr float kFinishedSlowDown = 6.995f;
constexpr float kThrottleCutSlowDown = 1.2f;
// Low grip after touching oil: how long, and the factor on acceleration and damping.
constexpr float kOilSlickTime = 0.5f;
constexpr float kOilSlickGrip = 0.25f;
// From this speed (mph) oil and the throttle cut take effect.
constexpr float kSlipSpeed = 5.0f;
// A wall hit at this horizontal speed (mph) or more that loses more than kHardHitSpeedLoss costs a life.
constexpr float kHardHitSpeed = 5.0f;
constexpr float kHardHitSpeedLoss = 2.0f;

// The driving model's fixed numbers, per 10 ms step.
constexpr float kStepSeconds = 0.01f;
constexpr float kLaunchThrottle = 0.2f;
const MapleGrove::Game::GameTimer kLaunchWindow(1000);
constexpr float kRaceStartThrottle = 0.25f;
constexpr float kRaceStartSpeed = 1.0f;
constexpr float kRaceStartDistance = 1.0f;
// Yaw rate at full steering, radians per second (pi / 2), scaled down linearly below kFullTurnSpeed (mph).
constexpr float kYawRate = 1.5707964f;
constexpr float kFullTurnSpeed = 5.0f;
constexpr float kMinimumSteering = 0.01f;
constexpr float kMinimumTurningSpeed = 0.1f;
// Forward component of the motion direction below which the car moves backwards.
constexpr float kBackwards = -0.7f;
// Per wheel on the ground at full pedal, m/s^2.
constexpr float kThrottleAcceleration = 2.5f;
constexpr float kBrakeAcceleration = 3.25f;
constexpr float kReverseFactor = 0.18f;
// Sideways speed removed per step while gripping and while drifting, and the slide that separates the two.
constexpr float kGripLateral = 0.3f;
constexpr float kDriftLateral = 0.05f;
constexpr float kDriftThreshold = 0.15f;
constexpr float kDriftEndThrottle = 0.01f;
constexpr float kAirborneAngularDamping = 5.75f;
constexpr float kWaterHeight = -0.5f;
// 75 degrees between the car's up axis and world up.
constexpr float kUpsideDownAngle = 1.308997f;
const MapleGrove::Game::GameTimer kUpsideDownTime(5000);
const MapleGrove::Game::GameTimer kInvulnerableTime(500);
// Each lost life shrinks the shell and the car body.
constexpr float kShellShrink = 0.8f;
} // namespace RacecarTuning
