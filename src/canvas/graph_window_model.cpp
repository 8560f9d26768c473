/*
 * Keeps the state of a graph window and announces its changes by signals, storing each value
 * before emitting so that a listener reads the new one. GraphState::GraphWindows creates a slot's
 * model on first request and stores it before announcing it, so a listener that asks for the same
 * slot gets this model and not a second one.
 */
#include "canvas/graph_window_model.h"

#include <stdexcept>

#include "state/app_events.h"
#include "state/graph_state.h"

namespace kalvora {

GraphWindowModel::GraphWindowModel(int slot, QObject* parent) : QObject(parent), slot_(slot) {
    // The initial size gives 2160 / 15 - 8 = 136 by 1440 / 15 - 30 = 66 pixels.
    picture1.Move(0, 0, InnerWidth(), InnerHeight());
    picture1.DrawWidth = 2;
    picture1.FillStyle = 0;
    picture1.ForeColor = qRgb(0, 0, 0);
    picture1.SetBackColor(qRgb(255, 255, 255));
    Picture2.SetContainer(&picture1);
    Picture2.SetVisible(false);
    Picture2.SetBackColor(qRgb(255, 255, 255));
    Picture2.Move(0, 0, 100, 100);
    picture1.AddShape(228, 216, qRgb(255, 0, 0), false);                                        // Shape1
    // Shape2 must be added before the Shape3 markers, because kShape2 is index 0 and kShape3First
    // is 1.
    Picture2.AddShape(228, 228, qRgb(255, 0, 0), false);                                        // Shape2
    for (int i = 0; i < kShape3Count; ++i) Picture2.AddShape(120, 252, qRgb(255, 0, 0), true);  // Shape3(i)
}

void GraphWindowModel::SetCaption(const QString& caption) {
    caption_ = caption;
    emit captionChanged(caption_);
}

void GraphWindowModel::SetSizeTwips(int width, int height) {
    if (width == widthTwips_ && height == heightTwips_) return;
    widthTwips_ = width;
    heightTwips_ = height;
    emit sizeChanged();
}

// stepTwips must be above 0 or the loops would not end. To hold 200 pixels across from 2160 twips
// in steps of 150, the width stops at 3210 (206 pixels).
void GraphWindowModel::GrowToHold(int width, int height, int stepTwips) {
    int w = widthTwips_, h = heightTwips_;
    while (w / kTwipsPerPixel - kFrameWidthPx < width) w += stepTwips;
    while (h / kTwipsPerPixel - kFrameHeightPx < height) h += stepTwips;
    SetSizeTwips(w, h);
}

void GraphWindowModel::Show() {
    shown_ = true;
    emit shown();
}

void GraphWindowModel::Hide() {
    shown_ = false;
    emit hidden();
}

void GraphWindowModel::NotifyClosed() {
    shown_ = false;
    closed_ = true;
    emit closed();
}

// GraphState declares the slot's window; the canvas, which owns the window
// model, creates it.
GraphWindowModel& GraphState::GraphWindows(int g) {
    if (!IsGraphSlot(g)) throw std::out_of_range("graph slot outside 1..15");
    if (!graphWindowStore[g]) {
        graphWindowStore[g] = std::make_shared<GraphWindowModel>(g);
        GraphWindowLoaded[g] = -1;  // the window's Load
        if (events.to) emit events.to->graphWindowCreated(g);
    }
    return *graphWindowStore[g];
}

}  // namespace kalvora
