#include "platform/clock.h"

#include <QCoreApplication>
#include <QTime>

namespace kalvora {

void Clock::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

double SystemClock::SecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void Pause(Clock& clock, double seconds) {
    double start = clock.SecondsSinceMidnight();
    while (clock.SecondsSinceMidnight() - start < seconds) {
        clock.ProcessEvents();
        // Past midnight the clock starts again from 0: move the start back
        // by one day so that the elapsed time stays right.
        if (clock.SecondsSinceMidnight() < start) start -= 86400.0;
    }
}

}  // namespace kalvora
