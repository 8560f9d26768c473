#pragma once
// The clock of the start-up pauses: seconds since midnight and a pause that
// keeps window events flowing while it waits.  The clock is an interface so
// a test can run a pause across midnight without waiting.

namespace kalvora {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight, with a fraction.
    virtual double SecondsSinceMidnight() = 0;
    // Lets the window system process pending events.
    virtual void ProcessEvents();
};

// The wall clock of this machine.
class SystemClock : public Clock {
public:
    double SecondsSinceMidnight() override;
};

// Waits n seconds, processing events meanwhile; a clock that passes
// midnight during the wait does not end or stretch it.
void Pause(Clock& clock, double seconds);

}  // namespace kalvora
