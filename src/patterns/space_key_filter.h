#pragma once
// The space bar as the main button of a dialog: an event filter that runs an
// action when the space bar is pressed in the controls it watches, and
// swallows that key.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <functional>
#include <initializer_list>

namespace kalvora {

class SpaceKeyFilter : public QObject {
public:
    SpaceKeyFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
    void Watch(std::initializer_list<QObject*> objects) {
        for (QObject* o : objects) o->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
            if (action_) action_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> action_;
};

}  // namespace kalvora
