#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalvora {
namespace {

// A clock that advances by a fixed step at every reading and starts again
// from 0 at midnight, as the seconds-since-midnight clock does.
class SteppingClock : public Clock {
public:
    SteppingClock(double start, double step) : now_(start), step_(step) {}
    double SecondsSinceMidnight() override {
        const double t = now_;
        now_ += step_;
        if (now_ >= 86400.0) now_ -= 86400.0;
        elapsed_ += step_;
        return t;
    }
    void ProcessEvents() override { ++events_; }
    double elapsed() const { return elapsed_; }
    int events() const { return events_; }

private:
    double now_, step_, elapsed_ = 0;
    int events_ = 0;
};

TEST(Pause, LastsItsSecondsAlsoAcrossMidnight) {
    struct Case {
        double start;
        double seconds;
    };
    const Case cases[] = {{100.0, 1}, {100.0, 4}, {86399.5, 1}, {86399.5, 4}, {86397.0, 4}, {86399.95, 1}};
    for (const Case& c : cases) {
        SteppingClock clock(c.start, 0.01);
        Pause(clock, c.seconds);
        // Each loop turn reads the clock twice; allow a few steps of slack.
        EXPECT_GE(clock.elapsed(), c.seconds) << c.start;
        EXPECT_LT(clock.elapsed(), c.seconds + 0.1) << c.start;
        EXPECT_GT(clock.events(), 0) << c.start;
    }
}

TEST(Pause, ZeroSecondsDoesNotWait) {
    SteppingClock clock(5000.0, 0.5);
    Pause(clock, 0);
    EXPECT_EQ(clock.events(), 0);
}

}  // namespace
}  // namespace kalvora
