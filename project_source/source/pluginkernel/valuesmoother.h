#pragma once
// State of a parameter's one-pole value smoother.

struct ValueSmoother
{
    double coefficient = 0.0;
    double gain = 0.0;
    double state = 0.0;
    double lastOutput = 0.0;
    double timeMs = 100.0;
};
