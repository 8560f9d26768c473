#include "norms/cipw.h"

#include "dataset/data_set.h"
#include "norms/norm_format.h"
#include "operations/elab_dati.h"
#include "platform/error_result.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/single_range.h"
#include "state/text_record_file.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kalvora {

const std::array<QString, 33> kCipwColumnCaptions = {
    QString(),
    QStringLiteral("Apatite"),
    QStringLiteral("Pyrite"),
    QStringLiteral("Chromite"),
    QStringLiteral("Fluorite"),
    QStringLiteral("Calcite"),
    QStringLiteral("Zircon"),
    QStringLiteral("Ilmenite"),
    QStringLiteral("Sphene"),
    QStringLiteral("Orthoclase"),
    QStringLiteral("Albite"),
    QStringLiteral("Aegerine"),
    QStringLiteral("Anorthite"),
    QStringLiteral("Corundum"),
    QStringLiteral("Magnetite"),
    QStringLiteral("Hematite"),
    QStringLiteral("Diopside"),
    QStringLiteral("Hypersthene"),
    QStringLiteral("Wollastonite"),
    QStringLiteral("Quartz"),
    QStringLiteral("Olivine"),
    QStringLiteral("Perovskite"),
    QStringLiteral("Rutile"),
    QStringLiteral("Nepheline"),
    QStringLiteral("Leucite"),
    QStringLiteral("Ca_Orthosilic"),
    QStringLiteral("Kaliophilite"),
    QStringLiteral("Na2SiO3"),
    QStringLiteral("K_meta"),
    QStringLiteral("Acmite"),
    QStringLiteral("wt%_Oxides"),
    QStringLiteral("wt%_Phases"),
    QStringLiteral("Ox-Ph"),
};

const std::array<QString, 29> kCipwButtonCaptions = {
    QStringLiteral("Apatite"),          QStringLiteral("Pyrite"),       QStringLiteral("Chromite"),
    QStringLiteral("Fluorite"),         QStringLiteral("Calcite"),      QStringLiteral("Zircon"),
    QStringLiteral("Ilmenite"),         QStringLiteral("Sphene"),       QStringLiteral("Orthoclase"),
    QStringLiteral("Albite"),           QStringLiteral("Aegerine"),     QStringLiteral("Anorthite"),
    QStringLiteral("Corundum"),         QStringLiteral("Magnetite"),    QStringLiteral("Hematite"),
    QStringLiteral("Diopside"),         QStringLiteral("Hypersthene"),  QStringLiteral("Wollastonite"),
    QStringLiteral("Quartz"),           QStringLiteral("Olivine"),      QStringLiteral("Perovskite"),
    QStringLiteral("Rutile"),           QStringLiteral("Nepheline"),    QStringLiteral("Leucite"),
    QStringLiteral("Ca_Orthosilicate"), QStringLiteral("Kaliophilite"), QStringLiteral("Na2SiO3"),
    QStringLiteral("K_Meta"),           QStringLiteral("Acmite"),
};

namespace {

// Molecular weights of the oxides, single precision.
constexpr float kMwFeO = 71.85f, kMwMnO = 70.94f, kMwNiO = 74.7f, kMwCaO = 56.08f, kMwBaO = 153.33f, kMwSrO = 103.62f,
                kMwP2O5 = 141.95f, kMwS = 32.06f, kMwCr2O3 = 152.02f, kMwCO2 = 44.01f, kMwZrO2 = 123.22f,
                kMwSiO2 = 60.0843f, kMwTiO2 = 79.87f, kMwK2O = 94.2f, kMwAl2O3 = 101.96f, kMwNa2O = 61.98f,
                kMwFe2O3 = 159.6922f, kMwF = 19.0f, kMwMgO = 40.31f;

// ppm of the element to wt% of its oxide: ppm / 10000 times these.
constexpr double kNiToNiO = 1.273, kBaToBaO = 1.117, kSrToSrO = 1.183, kCrToCr2O3 = 1.462, kZrToZrO2 = 1.351;

// Indices into CIPW::column_, in the order of CipwAnalysis.
enum Species {
    kFeO,
    kMnO,
    kNi,
    kCaO,
    kBa,
    kSr,
    kP2O5,
    kS,
    kCr,
    kCO2,
    kZr,
    kSiO2,
    kTiO2,
    kK2O,
    kAl2O3,
    kNa2O,
    kFe2O3,
    kF,
    kMgO
};

struct Lookup {
    const char* name;
    Species species;
    bool required;
};
// The order of the lookup: a missing required species stops it there.
constexpr Lookup kLookups[] = {
    {"FeO", kFeO, true},     {"MnO", kMnO, true},   {"MgO", kMgO, true},     {"Ni", kNi, false},    {"CaO", kCaO, true},
    {"Ba", kBa, false},      {"Sr", kSr, false},    {"P2O5", kP2O5, false},  {"S", kS, false},      {"Cr", kCr, false},
    {"CO2", kCO2, false},    {"Zr", kZr, false},    {"SiO2", kSiO2, true},   {"TiO2", kTiO2, true}, {"K2O", kK2O, true},
    {"Al2O3", kAl2O3, true}, {"Na2O", kNa2O, true}, {"Fe2O3", kFe2O3, true}, {"F", kF, false},
};

// ppm of an element as molecules of its oxide.
float PpmMolecules(float ppm, double factor, float mw) {
    return static_cast<float>(static_cast<double>(ppm / 10000.0f) * factor / static_cast<double>(mw));
}

}  // namespace

CIPW& CipwObj(AppState& state) { return state.CipwInstance.Get<CIPW>(state); }

CIPW::CIPW(AppState& state) : state_(state) { column_.fill(kColumnNotFound); }

bool CIPW::lookUpColumns() {
    MissingSpecies = 0;
    missingBa_ = missingZr_ = missingSr_ = missingCr_ = missingF_ = missingP2O5_ = missingS_ = missingCO2_ =
        missingNi_ = 0;
    for (const Lookup& l : kLookups) {
        const int16_t c = FindColumn(state_, QString::fromLatin1(l.name));
        column_[l.species] = c;
        if (c != kColumnNotFound) continue;
        if (l.required) {
            MissingSpecies = kTrue;
            return false;
        }
        switch (l.species) {
        case kNi: missingNi_ = kTrue; break;
        case kBa: missingBa_ = kTrue; break;
        case kSr: missingSr_ = kTrue; break;
        case kP2O5: missingP2O5_ = kTrue; break;
        case kS: missingS_ = kTrue; break;
        case kCr: missingCr_ = kTrue; break;
        case kCO2: missingCO2_ = kTrue; break;
        case kZr: missingZr_ = kTrue; break;
        case kF: missingF_ = kTrue; break;
        default: break;
        }
    }
    return true;
}

CipwAnalysis CIPW::readSample(int s) const {
    auto value = [&](Species sp) -> float {
        const int16_t c = column_[sp];
        if (c == kColumnNotFound) return 0.0f;
        // Beyond the single range a value is an infinity, which stops the run.
        const float v = NarrowToSingle(state_.SampleValues(s, c));
        return v < 0 ? 0.0f : v;
    };
    CipwAnalysis a;
    a.FeO = value(kFeO);
    a.MnO = value(kMnO);
    a.Ni = value(kNi);
    a.CaO = value(kCaO);
    a.Ba = value(kBa);
    a.Sr = value(kSr);
    a.P2O5 = value(kP2O5);
    a.S = value(kS);
    a.Cr = value(kCr);
    a.CO2 = value(kCO2);
    a.Zr = value(kZr);
    a.SiO2 = value(kSiO2);
    a.TiO2 = value(kTiO2);
    a.K2O = value(kK2O);
    a.Al2O3 = value(kAl2O3);
    a.Na2O = value(kNa2O);
    a.Fe2O3 = value(kFe2O3);
    a.F = value(kF);
    a.MgO = value(kMgO);
    return a;
}

namespace {

// The molecular proportions of one analysis, in single precision; the
// allocation below uses them up.  Mn and Ni count as Fe, Ba and Sr as Ca.
struct Moles {
    float FeO, CaO, P2O5, S, Cr2O3, CO2, ZrO2, SiO2, TiO2, K2O, Al2O3, Na2O, Fe2O3, F, MgO;
};

// The minerals held back for the silica-deficiency steps.
struct Held {
    double Or = 0, Ab = 0, Sph = 0, Di = 0, Wo = 0, Hy = 0;
};

// The shares of Fe and Mg in the femic silicates.
struct FemicShares {
    double fe = 0, mg = 0;
};

float Positive(float v) { return v < 0 ? 0.0f : v; }

// a -= b on the single-precision amounts.
void Sub(float& a, double b) { a = static_cast<float>(static_cast<double>(a) - b); }

// A mineral of two oxides takes the smaller amount: `made` gets it, the
// larger keeps what is left and the smaller is used up (an equal pair is
// taken as b).  Returns the amount taken.
float TakeSmaller(double& made, float& a, float& b) {
    if (a >= b) {
        const float taken = b;
        made = taken;
        Sub(a, taken);
        b = 0;
        return taken;
    }
    const float taken = a;
    made = taken;
    Sub(b, taken);
    a = 0;
    return taken;
}

// The oxide total in wt%, the ppm species as their oxides.
double OxideTotalOf(const CipwAnalysis& in) {
    const auto& pos = Positive;
    return static_cast<double>(pos(in.Ni) / 10000.0f) * kNiToNiO + pos(in.MnO) + pos(in.FeO) + pos(in.CaO) +
           static_cast<double>(pos(in.Ba) / 10000.0f) * kBaToBaO +
           static_cast<double>(pos(in.Sr) / 10000.0f) * kSrToSrO + pos(in.P2O5) + pos(in.S) +
           static_cast<double>(pos(in.Cr) / 10000.0f) * kCrToCr2O3 + pos(in.CO2) +
           static_cast<double>(pos(in.Zr) / 10000.0f) * kZrToZrO2 + pos(in.SiO2) + pos(in.TiO2) + pos(in.K2O) +
           pos(in.Al2O3) + pos(in.Na2O) + pos(in.Fe2O3) + pos(in.MgO);
}

Moles MolesOf(const CipwAnalysis& in) {
    const auto& pos = Positive;
    const float FeO = pos(in.FeO) / kMwFeO, MnO = pos(in.MnO) / kMwMnO,
                NiO = PpmMolecules(pos(in.Ni), kNiToNiO, kMwNiO), CaO = pos(in.CaO) / kMwCaO,
                BaO = PpmMolecules(pos(in.Ba), kBaToBaO, kMwBaO), SrO = PpmMolecules(pos(in.Sr), kSrToSrO, kMwSrO);
    Moles m;
    m.FeO = FeO + MnO + NiO;
    m.CaO = CaO + BaO + SrO;
    m.P2O5 = pos(in.P2O5) / kMwP2O5;
    m.S = pos(in.S) / kMwS;
    m.Cr2O3 = PpmMolecules(pos(in.Cr), kCrToCr2O3, kMwCr2O3);
    m.CO2 = pos(in.CO2) / kMwCO2;
    m.ZrO2 = PpmMolecules(pos(in.Zr), kZrToZrO2, kMwZrO2);
    m.SiO2 = pos(in.SiO2) / kMwSiO2;
    m.TiO2 = pos(in.TiO2) / kMwTiO2;
    m.K2O = pos(in.K2O) / kMwK2O;
    m.Al2O3 = pos(in.Al2O3) / kMwAl2O3;
    m.Na2O = pos(in.Na2O) / kMwNa2O;
    m.Fe2O3 = pos(in.Fe2O3) / kMwFe2O3;
    m.F = pos(in.F) / kMwF;
    m.MgO = pos(in.MgO) / kMwMgO;
    return m;
}

// Steps 1 to 7: the accessory minerals, apatite to ilmenite.
void AllocateAccessories(CIPW& n, Moles& m) {
    // 1. apatite
    n.Apatite = m.P2O5;
    Sub(m.CaO, 3.33 * m.P2O5);
    m.P2O5 = 0;
    // 2. pyrite: one FeS2 for every two S.
    n.Pyrite = m.S / 2.0;
    Sub(m.FeO, m.S / 2.0);
    m.S = 0;
    // 3. chromite
    n.Chromite = m.Cr2O3;
    Sub(m.FeO, m.Cr2O3);
    m.Cr2O3 = 0;
    // 4. fluorite: one CaF2 for every two F.
    n.Fluorite = m.F / 2.0;
    Sub(m.CaO, 0.5 * m.F);
    m.F = 0;
    // 5. calcite
    n.Calcite = m.CO2;
    Sub(m.CaO, m.CO2);
    m.CO2 = 0;
    // 6. zircon
    n.Zircon = m.ZrO2;
    Sub(m.SiO2, m.ZrO2);
    m.ZrO2 = 0;
    // 7. ilmenite
    TakeSmaller(n.Ilmenite, m.FeO, m.TiO2);
}

// Steps 8 to 11: the alkali minerals and anorthite, which share the alumina.
void AllocateFeldspars(CIPW& n, Moles& m, Held& h) {
    // 8. orthoclase
    if (m.K2O <= m.Al2O3) {
        h.Or = m.K2O;
        Sub(m.Al2O3, m.K2O);
        Sub(m.SiO2, 6.0 * m.K2O);
        m.K2O = 0;
    } else {
        h.Or = m.Al2O3;
        Sub(m.SiO2, 6.0 * m.Al2O3);
        n.K_meta = static_cast<double>(m.K2O) - m.Al2O3;
        Sub(m.SiO2, n.K_meta);
        m.Al2O3 = 0;
    }
    // 9. albite, then acmite from the sodium left
    if (m.Al2O3 >= m.Na2O) {
        h.Ab = m.Na2O;
        Sub(m.Al2O3, m.Na2O);
        Sub(m.SiO2, 6.0 * m.Na2O);
        m.Na2O = 0;
    }
    if (m.Na2O > m.Al2O3) {
        h.Ab = m.Al2O3;
        Sub(m.Na2O, m.Al2O3);
        Sub(m.SiO2, 6.0 * m.Al2O3);
        m.Al2O3 = 0;
        Sub(m.SiO2, 4.0 * TakeSmaller(n.AcmiteAmount, m.Na2O, m.Fe2O3));
    }
    // 10. sodium metasilicate
    if (m.Na2O > 0) {
        n.Na2SiO3 = m.Na2O;
        Sub(m.SiO2, m.Na2O);
        m.Na2O = 0;
    }
    // 11. anorthite
    if (m.Al2O3 > 0) {
        if (m.Al2O3 > m.CaO) {
            n.Anorthite = m.CaO;
            Sub(m.SiO2, 2.0 * m.CaO);
            Sub(m.Al2O3, m.CaO);
            m.CaO = 0;
        } else {
            n.Anorthite = m.Al2O3;
            Sub(m.SiO2, 2.0 * m.Al2O3);
            Sub(m.CaO, m.Al2O3);
            m.Al2O3 = 0;
        }
    }
}

// Steps 12 to 15: sphene, rutile, corundum, magnetite and hematite.
void AllocateOxides(CIPW& n, Moles& m, Held& h) {
    // 12. sphene
    if (m.TiO2 > 0) Sub(m.SiO2, TakeSmaller(h.Sph, m.TiO2, m.CaO));
    // 13, 14. rutile, corundum
    if (m.TiO2 > 0) n.Rutile = m.TiO2;
    if (m.Al2O3 > 0) n.Corundum = m.Al2O3;
    // 15. magnetite and hematite
    // The ferric iron magnetite leaves is hematite.
    TakeSmaller(n.Magnetite, m.FeO, m.Fe2O3);
    n.Hematite = m.Fe2O3;
    m.Fe2O3 = 0;
}

// Step 16: the femic silicates, held as diopside, hypersthene and
// wollastonite.  Returns the Fe and Mg shares that weigh them.
FemicShares AllocateFemic(Moles& m, Held& h) {
    const double femicSum = static_cast<double>(m.FeO) + m.MgO;
    FemicShares shares;
    if (femicSum != 0) {
        shares.fe = m.FeO / femicSum;
        shares.mg = m.MgO / femicSum;
        if (femicSum > m.CaO) {
            h.Di = m.CaO;
            Sub(m.SiO2, 2.0 * m.CaO);
            h.Hy = femicSum - m.CaO;
            Sub(m.SiO2, h.Hy);
        } else {
            h.Di = femicSum;
            Sub(m.SiO2, 2.0 * femicSum);
            h.Wo = m.CaO - femicSum;
            Sub(m.SiO2, h.Wo);
        }
        m.CaO = 0;
    } else if (m.CaO > 0) {
        // Without Fe and Mg the calcium left is wollastonite, not lost.
        h.Wo = m.CaO;
        Sub(m.SiO2, h.Wo);
        m.CaO = 0;
    }
    return shares;
}

// Quartz from the silica left, or the silica-deficiency steps.  A step that
// covers the deficiency exactly converts its mineral fully and ends the
// branch.
void SettleSilica(CIPW& n, float silicaLeft, Held& h) {
    if (silicaLeft > 0) {
        n.Quartz = silicaLeft;
        return;
    }
    double d = -static_cast<double>(silicaLeft);
    // A step in which each unit of the held mineral `prov` takes up `k` units of the deficiency and becomes
    // one unit of `made`; what the deficiency leaves of it is `kept`.  True once the deficiency is covered.
    auto convert = [&d](double& made, double& kept, double& prov, double k) {
        if (d < k * prov) {
            made = d / k;
            kept = prov - d / k;
            prov = 0;
            return true;
        }
        made = prov;
        d -= k * prov;
        kept = 0;
        prov = 0;
        return d == 0;
    };
    // A step in which two units of the held mineral take up one unit of the deficiency and become one of `made`.
    auto halve = [&d](double& made, double& kept, double& prov) {
        if (d < prov / 2) {
            made = d;
            kept = prov - 2 * d;
            prov = 0;
            return true;
        }
        made = prov / 2;
        d -= prov / 2;
        kept = 0;
        prov = 0;
        return d == 0;
    };
    // 1. olivine from hypersthene
    bool done = halve(n.Olivine, n.Hypersthene, h.Hy);
    // 2. perovskite from sphene
    if (!done && h.Sph != 0) done = convert(n.Perovskite, n.Sphene, h.Sph, 1);
    // 3. nepheline from albite
    if (!done) done = convert(n.Nepheline, n.Albite, h.Ab, 4);
    // 4. leucite from orthoclase
    if (!done) done = convert(n.Leucite, n.Orthoclase, h.Or, 2);
    // 5. calcium orthosilicate from wollastonite
    if (!done && h.Wo != 0) done = halve(n.Calcium_Orthosilicate, n.Wollastonite, h.Wo);
    // 6. diopside breaks down to calcium orthosilicate and olivine
    if (!done && h.Di != 0) {
        if (d < h.Di) {
            n.Calcium_Orthosilicate += d / 2;
            n.Olivine += d / 2;
            n.Diopside = h.Di - d;
            done = true;
        } else {
            n.Calcium_Orthosilicate += h.Di / 2;
            n.Olivine += h.Di / 2;
            d -= h.Di;
            n.Diopside = 0;
            done = d == 0;
        }
        h.Di = 0;
    }
    // 7. kaliophilite from leucite
    if (!done && d > 0) {
        n.Kaliophilite = d / 2;
        n.Leucite -= d / 2;
    }
}

// Minerals held back keep their whole amount when no step converted them.
void SettleHeld(CIPW& n, const Held& h) {
    auto settle = [](double& field, double prov) {
        if (prov != 0 && field == 0) field = prov;
    };
    settle(n.Orthoclase, h.Or);
    settle(n.Albite, h.Ab);
    settle(n.Sphene, h.Sph);
    settle(n.Diopside, h.Di);
    settle(n.Wollastonite, h.Wo);
    settle(n.Hypersthene, h.Hy);
}

// The molecules of each mineral as its weight percent, by the minerals'
// formula weights.  Alumina has two weights here on purpose: it enters the
// norm at 101.96 (kMwAl2O3, the oxide weight in single precision, from
// which the moles of every aluminous mineral are allocated) and leaves it
// as corundum at 101.9613, the formula weight, written to the same
// precision as the other minerals' weights.  They are kept apart so that
// the norm's results stay as they are to the last digit.
void ToWeightPercent(CIPW& n, const FemicShares& s) {
    n.Apatite *= 336.21;
    n.Pyrite *= 135.9664;
    n.Chromite *= 223.8366;
    n.Fluorite *= 94.0762;
    n.Calcite *= 100.0892;
    n.Zircon *= 183.3031;
    n.Ilmenite *= 151.7452;
    n.Sphene *= 196.0625;
    n.Orthoclase *= 556.6631;
    n.Albite *= 524.446;
    n.Aegerine = 0;
    n.Anorthite *= 278.2093;
    n.Corundum *= 101.9613;
    n.Magnetite *= 231.5386;
    n.Hematite *= 159.6922;
    n.Diopside *= 248.09 * s.fe + 216.55 * s.mg;
    n.Hypersthene *= 131.93 * s.fe + 100.39 * s.mg;
    n.Wollastonite *= 116.1637;
    n.Quartz *= 60.0843;
    n.Olivine *= 203.78 * s.fe + 140.7 * s.mg;
    n.Perovskite *= 135.9782;
    n.Rutile *= 79.8988;
    n.Nepheline *= 284.1088;
    n.Leucite *= 436.4945;
    n.Calcium_Orthosilicate *= 172.24;
    n.Kaliophilite *= 316.32;
    n.Na2SiO3 *= 122.0632;
    n.K_meta *= 154.3;
    n.AcmiteAmount *= 462;
}

}  // namespace

void CIPW::ComputeSample(const CipwAnalysis& in) {
    Apatite = Pyrite = Chromite = Fluorite = Calcite = Zircon = Ilmenite = Sphene = Orthoclase = Albite = Aegerine =
        Anorthite = Corundum = Magnetite = Hematite = Diopside = Hypersthene = Wollastonite = Quartz = Olivine =
            Perovskite = Rutile = Nepheline = Leucite = Calcium_Orthosilicate = Kaliophilite = Na2SiO3 = K_meta = 0;
    AcmiteAmount = 0;
    OxideTotal = OxideTotalOf(in);

    Moles m = MolesOf(in);
    Held held;
    AllocateAccessories(*this, m);
    AllocateFeldspars(*this, m, held);
    AllocateOxides(*this, m, held);
    const FemicShares shares = AllocateFemic(m, held);
    SettleSilica(*this, m.SiO2, held);
    SettleHeld(*this, held);
    ToWeightPercent(*this, shares);

    const double phases = Apatite + Pyrite + Chromite + Fluorite + Calcite + Zircon + Ilmenite + Sphene + Orthoclase +
                          Albite + Aegerine + Anorthite + Corundum + Magnetite + Hematite + Diopside + Hypersthene +
                          Wollastonite + Quartz + Olivine + Perovskite + Rutile + Nepheline + Leucite +
                          Calcium_Orthosilicate + Kaliophilite + Na2SiO3 + K_meta + AcmiteAmount;
    PhaseTotal = ParseDecimal(FixedDecimals(phases, 1));
    OxideTotal = ParseDecimal(FixedDecimals(OxideTotal, 1));
    OxidePhaseDifference = OxideTotal - PhaseTotal;
}

double CIPW::ColumnValue(int c) const {
    switch (c) {
    case 1: return Apatite;
    case 2: return Pyrite;
    case 3: return Chromite;
    case 4: return Fluorite;
    case 5: return Calcite;
    case 6: return Zircon;
    case 7: return Ilmenite;
    case 8: return Sphene;
    case 9: return Orthoclase;
    case 10: return Albite;
    case 11: return Aegerine;
    case 12: return Anorthite;
    case 13: return Corundum;
    case 14: return Magnetite;
    case 15: return Hematite;
    case 16: return Diopside;
    case 17: return Hypersthene;
    case 18: return Wollastonite;
    case 19: return Quartz;
    case 20: return Olivine;
    case 21: return Perovskite;
    case 22: return Rutile;
    case 23: return Nepheline;
    case 24: return Leucite;
    case 25: return Calcium_Orthosilicate;
    case 26: return Kaliophilite;
    case 27: return Na2SiO3;
    case 28: return K_meta;
    case 29: return AcmiteAmount;
    case 30: return OxideTotal;
    case 31: return PhaseTotal;
    case 32: return OxidePhaseDifference;
    default: return 0;
    }
}

void CIPW::writeRow(int s) {
    FlexGridModel& table = state_.norms.CipwTable;
    // Most minerals of a rock are absent: their cells share one text.
    static const QString kZero = QStringLiteral("0.00");
    char text[48];
    // The texts go straight into the cells; Norm announces the rows.
    for (int c = 1; c <= 32; ++c) {
        QString* cell = table.StoredText(s, c);
        const double v = ColumnValue(c);
        float f = 0;
        int len = 0;
        // A mineral the rock lacks (well below half the last decimal) is
        // "0.00" without the formatting.
        if (!(c < 30 && std::fabs(v) < 0.004)) len = FixedDigits(v, c >= 30 ? 1 : 2, text, &f);
        const bool zero = len == 0 || (len == 4 && text[0] == '0' && text[2] == '0' && text[3] == '0');
        if (zero) {
            if (cell && !cell->isSharedWith(kZero)) *cell = kZero;
        } else if (cell) {
            AssignLatin1(*cell, text, len);
        }
        state_.norms.CipwResults(s, c) = f;
    }
}

NormStatus CIPW::Norm(Prompter& prompter) {
    if (!lookUpColumns()) {
        prompter.Message(kCipwMissingSpecies, MsgButtons::Ok, kProgramTitle, MsgIcon::None);
        return NormStatus::MissingSpecies;
    }
    const int n = state_.SampleCount;
    FlexGridModel& table = state_.norms.CipwTable;
    // One fill: the views hear of the whole table once, at its end.
    const FlexGridFill fill(table);
    // The table has a row for every sample and its 33 columns.
    if (table.Rows() != n + 1) table.SetRows(n + 1);
    if (table.Cols() != kCipwColumns) table.SetCols(kCipwColumns);
    for (int c = 1; c <= 32; ++c) table.SetTextMatrix(0, c, kCipwColumnCaptions[static_cast<size_t>(c)]);
    for (int s = 1; s <= n; ++s) {
        ComputeSample(readSample(s));
        bool finite = true;
        for (int c = 1; c <= 32 && finite; ++c) finite = std::isfinite(ColumnValue(c));
        if (!finite) {
            prompter.Message(kCipwFailed + QStringLiteral(": the analysis of sample %1 (%2) gives no finite norm")
                                               .arg(s)
                                               .arg(state_.SampleNames[static_cast<size_t>(s)]),
                             MsgButtons::Ok, kCipwFailedTitle, MsgIcon::Warning);
            table.NoteCellsWritten(1, 1, s - 1, 32);
            return NormStatus::Failed;
        }
        writeRow(s);
    }
    table.NoteCellsWritten(1, 1, n, 32);
    for (int s = 1; s <= n; ++s) table.SetTextMatrix(s, 0, state_.SampleNames[static_cast<size_t>(s)]);
    return NormStatus::Done;
}

bool AppendCipwMinerals(AppState& state, const std::vector<int>& buttons, QString* error) {
    if (buttons.empty()) return true;
    if (state.ElementCount + static_cast<int>(buttons.size()) > kMaxColumns)
        return Failed(
            error, QStringLiteral("An Error Occurred: the data set holds at most %1 columns; %2 are in use, %3 chosen")
                       .arg(kMaxColumns)
                       .arg(state.ElementCount)
                       .arg(buttons.size()));
    const FlexGridModel& table = state.norms.CipwTable;
    for (int k : buttons) {
        if (k < 0 || k > 28) continue;
        const int col = k + 1;
        state.ElementCount = static_cast<int16_t>(state.ElementCount + 1);
        const int16_t e = state.ElementCount;
        state.ElementNames[static_cast<size_t>(e)] = kCipwButtonCaptions[static_cast<size_t>(k)];
        for (int s = 1; s <= state.SampleCount; ++s) state.SampleValues(s, e) = LeadingNumber(table.TextMatrix(s, col));
        ElabDati& ops = ElabDatiObj(state);
        ops.InserisciInForm13(e);
        ops.InserisciTabella(e);
    }
    return true;
}

void FitCipwTableToDataSet(AppState& state) {
    FlexGridModel& t = state.norms.CipwTable;
    const int n = state.SampleCount;
    const FlexGridFill fill(t);
    t.SetRows(n + 1);
    t.SetCols(kCipwColumns);
    for (int s = 1; s <= n; ++s) t.SetTextMatrix(s, 0, state.SampleNames[static_cast<size_t>(s)]);
    state.CipwDone = kFalse;
}

NormStatus ComputeCipwNorm(AppState& state, Prompter& prompter) {
    const NormStatus st = CipwObj(state).Norm(prompter);
    if (st == NormStatus::Done) state.CipwDone = kTrue;
    return st;
}

}  // namespace kalvora
