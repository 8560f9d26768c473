#pragma once
// The state of the classification and isotope diagrams: the key of the
// diagram last chosen in the Diagram menu, which the Plot commands of the
// two diagram dialogs copy into the new graph's GraphDiagramName.

#include <QString>

namespace kalvora {

struct DiagramsState {
    // Empty at start-up; only the Diagram menu writes it, and nothing clears it.
    QString DiagramKey;
};

}  // namespace kalvora
