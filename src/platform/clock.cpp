#include "platform/clock.h"

#include <QCoreApplication>
#include <QTime>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <thread>

namespace kalvora {

void Clock::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

void Clock::WaitForEvents(double) { ProcessEvents(); }

double SystemClock::SecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void SystemClock::WaitForEvents(double seconds) {
    const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    // The timer wakes the wait at the latest when the time is up; any event
    // that comes earlier is processed and the caller waits again.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void Pause(Clock& clock, double seconds) {
    double start = clock.SecondsSinceMidnight();
    for (;;) {
        const double now = clock.SecondsSinceMidnight();
        // Past midnight the clock starts again from 0: move the start back
        // by one day so that the elapsed time stays right.
        if (now < start) start -= 86400.0;
        const double elapsed = now - start;
        if (elapsed >= seconds) return;
        clock.WaitForEvents(seconds - elapsed);
    }
}

}  // namespace kalvora
