#pragma once

#include <functional>

// Integration by the 61-point Gauss-Kronrod rule with its embedded 30-point Gauss rule.

using TIntegrand = std::function<double(double)>;

// One application of the rule over the whole range.
double Integrate(const TIntegrand &f, double lower, double upper);
// Adaptive integration: the interval with the largest error estimate is halved until the
// total error falls below tolerance or maxIntervals intervals exist. True when the error
// ended below tolerance; result is the sum over all intervals either way.
bool IntegrateAdaptive(const TIntegrand &f, double &result, int maxIntervals, double tolerance,
                       double lower, double upper);
