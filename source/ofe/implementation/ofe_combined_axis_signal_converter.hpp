#pragma once
// Turns one half of a controller axis, or a key, into a 0..1 deflection for the game pad's sticks.
//
// An axis reports 0..1 with 0.5 at rest; the converter maps the stretch from..to of it onto 0..1 (the negative
// half from 0.49 down to 0, the positive half from 0.51 up to 1, so the centre is a dead zone). A key ramps its
// value up by 2 a second while held and down as fast, reaching full deflection in half a second. The ramp is the
// converter's own state: every action needs a converter of its own.
#include "maple_grove/game/mg_input_action.hpp"

namespace ofeImplementation
{
class CombinedAxisSignalConverter : public MapleGrove::Game::InputSignalConverterInterface
{
public:
    CombinedAxisSignalConverter(float from, float to) : mFrom(from), mTo(to) {}
    ~CombinedAxisSignalConverter() override = default;

    float DigitalToAnalogConverter(bool isDown, float deltaTime) override;
    bool AnalogToDigitalConverter(float value, float deltaTime) override;
    float AnalogToAnalogConverter(float value, float deltaTime) override;
    float InvertAnalogValue(float value) override;

private:
    float mRampValue = 0.0f;
    float mFrom;
    float mTo;
};
} // namespace ofeImplementation
