// The steps every radio's frequency search is made of: a target split into
// main and swallow counts, a reference chosen by the nearest result or by
// the first that fits, the reference-divider words and the check that the
// oscillator and the IF divide cleanly. The radios differ in their rounding
// and tolerances, given here as values; each program keeps its own tables
// and encodes its own frequency word from what these steps give.
#pragma once

#include <optional>
#include <span>

namespace radiobench {

// How a synthesizer target becomes a count of reference steps and how that
// count splits between the main counter N and the swallow counter A.
struct CountRule {
  // total = floor(target / step + total_rounding): 0.5 rounds to the
  // nearest step, 0.1 lets a value just under a whole step stand for it.
  double total_rounding = 0.5;
  // The loop cannot run on a swallow count under 3: such a count borrows one
  // turn of N, except on the prescaler moduli this says do not need it.
  enum class Borrow {
    kBelowModulus120,  // moduli under 120 borrow (the portables, KQM460)
    kUnlessModulus128, // every modulus but 128 borrows (KQM430, the M420)
  } borrow = Borrow::kBelowModulus120;
};

struct Counts {
  long main = 0;     // N
  long swallow = 0;  // A
  // N within 1 to `main_limit` and A within 0 to `swallow_limit`: counts a
  // word can hold. N = 0 would read back as no frequency.
  bool Within(long main_limit, long swallow_limit) const {
    return main >= 1 && main <= main_limit && swallow >= 0 && swallow <= swallow_limit;
  }
};

// The counts for `target_mhz` (already divided by the VCO multiplier where
// a radio does so) on a reference step of `step_mhz` with prescaler modulus
// `prescaler`. Nullopt when nothing can be divided (a zero or non-finite
// step or modulus, or a total no counter could hold).
std::optional<Counts> SplitCounts(double target_mhz, double step_mhz, int prescaler,
                                  const CountRule& rule);

// Nearest: the index whose read-back frequency lies nearest `target_mhz`;
// on equal distance the lower index. A candidate that cannot be stored
// counts as 0 MHz, so it is chosen only when nothing better is there; the
// caller tells it apart. `candidates_mhz` must not be empty.
int ChooseNearest(std::span<const double> candidates_mhz, double target_mhz);

// How close to a whole number a ratio must come: |x - floor(x + rounding)|
// below `tolerance`.
struct FitRule {
  double rounding = 0.1;
  double tolerance = 0.13;
};
// How far `ratio` lies from the whole number the rule takes it for.
double Misfit(double ratio, double rounding);
bool Fits(double ratio, const FitRule& rule);

// First fit: the first reference that divides the target to within the rule
// and whose counts `storable` accepts (a radio goes on to the next reference
// when N runs past its limit). `main_too_high` tells whether some fitting
// reference was passed over because `storable` refused it.
struct FirstFit {
  std::optional<int> index;
  Counts counts;
  bool passed_over = false;
};
template <typename Storable>
FirstFit ChooseFirstFit(std::span<const double> references_mhz, double target_mhz,
                        const FitRule& fit, int prescaler, const CountRule& count,
                        Storable storable) {
  FirstFit result;
  for (size_t i = 0; i < references_mhz.size(); ++i) {
    const double r = references_mhz[i];
    if (!(r > 0) || !Fits(target_mhz / r, fit)) continue;
    std::optional<Counts> counts = SplitCounts(target_mhz, r, prescaler, count);
    if (!counts) continue;
    if (!storable(*counts)) {
      result.passed_over = true;
      continue;
    }
    result.index = static_cast<int>(i);
    result.counts = *counts;
    return result;
  }
  return result;
}

// A reference-divider word: oscillator / reference + 0.1, then rounded.
enum class DividerRounding {
  kNearestEven,  // to the nearest whole number, halves to even
  kDown,         // the fraction dropped
};
// 0 when the reference is 0 or the word would not fit `most`.
int DividerWord(double oscillator_mhz, double reference_mhz, DividerRounding rounding,
                int most = 0xFFFF);

// Whether the oscillator and the IF divide cleanly by the references: a
// radio shows its own two warnings for the flags below; neither refuses
// anything.
enum class FitNeeded {
  kEveryReference,  // a single reference that misfits raises the flag
  kAnyReference,    // the flag rises only when no reference fits
};
struct FitCheck {
  bool oscillator_off = false;
  bool if_off = false;
};
// A reference of 0 (or none at all) cannot be checked and raises both flags.
FitCheck CheckFit(double oscillator_mhz, double if_mhz, std::span<const double> references_mhz,
                  const FitRule& rule, FitNeeded needed);

}  // namespace radiobench
