#pragma once

// The major-oxide columns and Nockolds' (1954) average tholeiite, shared by
// the norm tests.

#include <map>
#include <string>
#include <vector>

namespace kalvora::test {

inline const std::vector<std::string> kMajorOxides = {"SiO2", "TiO2", "Al2O3", "Fe2O3", "FeO", "MnO",
                                                      "MgO",  "CaO",  "Na2O",  "K2O",   "P2O5"};

inline const std::map<std::string, double> kTholeiiteOxides = {
    {"SiO2", 50.83}, {"TiO2", 2.03}, {"Al2O3", 14.07}, {"Fe2O3", 2.88}, {"FeO", 9.06}, {"MnO", 0.18},
    {"MgO", 6.34},   {"CaO", 10.42}, {"Na2O", 2.23},   {"K2O", 0.82},   {"P2O5", 0.23}};

}  // namespace kalvora::test
