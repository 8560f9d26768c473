#pragma once
// The drawing object: every graph is drawn through its one instance,
// on the graph window's picture and into the graph metafile.

namespace kalvora {

struct AppState;

class Kalplot {
public:
    explicit Kalplot(AppState& state) : state_(state) {}

private:
    AppState& state_;
};

}  // namespace kalvora
