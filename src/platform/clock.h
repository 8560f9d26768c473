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
    // Processes events as they come for at most `seconds`, sleeping while
    // none is pending.  This one only processes what is pending
    // (ProcessEvents) and returns: a clock of its own time does not wait.
    virtual void WaitForEvents(double seconds);
};

// The wall clock of this machine; its wait sleeps until an event arrives or
// the time is up.
class SystemClock : public Clock {
public:
    double SecondsSinceMidnight() override;
    void WaitForEvents(double seconds) override;
};

// Waits n seconds, processing events meanwhile and sleeping between them
// (no busy loop); a clock that passes midnight during the wait does not end
// or stretch it.
void Pause(Clock& clock, double seconds);

}  // namespace kalvora
