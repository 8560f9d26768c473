#include "platform/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// A clock whose waits take time: each wait lasts what was asked, or less
// when an event comes first (every `eventEvery` seconds).
class WaitingClock : public Clock {
public:
    WaitingClock(double start, double eventEvery) : now_(start), eventEvery_(eventEvery) {}
    double SecondsSinceMidnight() override { return now_; }
    void WaitForEvents(double seconds) override {
        requests.push_back(seconds);
        now_ += std::min(seconds, eventEvery_);
        elapsed += std::min(seconds, eventEvery_);
        if (now_ >= 86400.0) now_ -= 86400.0;
    }
    std::vector<double> requests;
    double elapsed = 0;

private:
    double now_, eventEvery_;
};

TEST(Pause, WaitsForEventsInsteadOfSpinning) {
    struct Case {
        double start, seconds, eventEvery;
        size_t waits;  // one wait per event, then the rest of the time
    };
    const Case cases[] = {{100.0, 4, 10, 1}, {100.0, 4, 0.5, 8}, {86399.0, 4, 0.5, 8}, {86399.9, 1, 0.25, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        WaitingClock clock(c.start, c.eventEvery);
        Pause(clock, c.seconds);
        EXPECT_EQ(clock.requests.size(), c.waits);
        EXPECT_NEAR(clock.elapsed, c.seconds, 1e-9);
        // Each wait asks for the time that is left, never more.
        double left = c.seconds;
        for (double r : clock.requests) {
            EXPECT_NEAR(r, left, 1e-6);
            left -= std::min(r, c.eventEvery);
        }
    }
}

}  // namespace
}  // namespace kalvora
