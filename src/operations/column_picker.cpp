// The column picker's captions and the routing of a pick.

#include "operations/elab_dati.h"
#include "state/form_names.h"

namespace kalvora {

// Both arrays are filled before the single signal, because ColumnPickerWindow rereads them as soon
// as pickerChanged arrives.
void ElabDati::ResettaForm13() {
    OperationsState& o = s_.operations;
    o.PickerCaption.fill(QStringLiteral("..."));
    o.PickerEnabled.fill(false);
    emit s_.events.pickerChanged();
}

// Entries past ElementCount keep what they held, so after a change to a smaller data set
// ResettaForm13 has to run first.
void ElabDati::InserisciInForm13Start() {
    OperationsState& o = s_.operations;
    for (int e = 1; e <= s_.ElementCount && e <= kPickerButtons; ++e) {
        o.PickerCaption[static_cast<size_t>(e - 1)] = s_.ElementNames[e];
        o.PickerEnabled[static_cast<size_t>(e - 1)] = true;
    }
    emit s_.events.pickerChanged();
}

void ElabDati::InserisciInForm13(int16_t id) {
    OperationsState& o = s_.operations;
    // Only columns 1..100 have a button.
    if (id < 1 || id > kPickerButtons) return;
    o.PickerCaption[static_cast<size_t>(id - 1)] = s_.ElementNames[id];
    o.PickerEnabled[static_cast<size_t>(id - 1)] = true;
    emit s_.events.pickerChanged();
    if (o.OperationCaller == 2) emit s_.events.hideForm(kTriangularPlotForm);
    else if (o.OperationCaller == 3) emit s_.events.hideForm(kBinaryPlotForm);
}

// Buttons count from 0 and columns from 1, so button 0 picks column 1. An id outside the range
// picks nothing but still hides the picker.
void ElabDati::form13_Selezione(int id) {
    OperationsState& o = s_.operations;
    const int column = id + 1;
    if (column >= 1 && column <= kMaxColumns)
        emit s_.events.columnPicked(o.ElementPickerTarget, s_.ElementNames[column]);
    emit s_.events.hideForm(QStringLiteral("Form13"));
}

// Left is settled before top. With left 1000, width 10575 and main width 11000, left drops in 29
// steps to 420; a narrower main window makes it negative.
void PlacePicker(int& left, int& top, int pickerWidth, int pickerHeight, int mainWidth, int mainHeight) {
    for (;;) {
        if (left + pickerWidth > mainWidth) left -= 20;
        else if (top + pickerHeight > mainHeight) top -= 20;
        else break;
    }
}

}  // namespace kalvora
