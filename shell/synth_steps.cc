#include "shell/synth_steps.h"

#include <cmath>

namespace radiobench {

namespace {

// The swallow count the loop cannot run below on a borrowing modulus.
constexpr double kLeastSwallow = 3;
constexpr int kBorrowBelowModulus = 120;
constexpr int kModulusWithoutBorrow = 128;
// Far beyond any counter: a total past this is no count at all.
constexpr double kMostTotal = 1e12;

bool Borrows(int prescaler, CountRule::Borrow borrow) {
  switch (borrow) {
    case CountRule::Borrow::kBelowModulus120:
      return prescaler < kBorrowBelowModulus;
    case CountRule::Borrow::kUnlessModulus128:
      return prescaler != kModulusWithoutBorrow;
  }
  return false;
}

}  // namespace

std::optional<Counts> SplitCounts(double target_mhz, double step_mhz, int prescaler,
                                  const CountRule& rule) {
  if (!(step_mhz > 0) || prescaler <= 0) return std::nullopt;
  const double total = std::floor(target_mhz / step_mhz + rule.total_rounding);
  // Written as "within" so that a NaN or infinite total is refused too.
  if (!(std::abs(total) < kMostTotal)) return std::nullopt;
  double main = std::floor(total / prescaler);
  double swallow = total - prescaler * main;
  if (Borrows(prescaler, rule.borrow) && swallow < kLeastSwallow) {
    main -= 1;
    swallow = total - prescaler * main;
  }
  return Counts{static_cast<long>(main), static_cast<long>(std::lround(swallow))};
}

int ChooseNearest(std::span<const double> candidates_mhz, double target_mhz) {
  int chosen = 0;
  double best = std::abs(candidates_mhz[0] - target_mhz);
  for (size_t i = 1; i < candidates_mhz.size(); ++i) {
    const double distance = std::abs(candidates_mhz[i] - target_mhz);
    if (distance < best) {
      best = distance;
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

double Misfit(double ratio, double rounding) {
  return std::abs(ratio - std::floor(ratio + rounding));
}

bool Fits(double ratio, const FitRule& rule) { return Misfit(ratio, rule.rounding) < rule.tolerance; }

int DividerWord(double oscillator_mhz, double reference_mhz, DividerRounding rounding, int most) {
  if (!(reference_mhz > 0)) return 0;
  const double raw = oscillator_mhz / reference_mhz + 0.1;
  // nearbyint rounds halves to even in the default rounding mode.
  const double d = rounding == DividerRounding::kNearestEven ? std::nearbyint(raw) : std::floor(raw);
  // A word that does not fit cannot be a divider; leave it 0.
  if (!(d >= 0 && d <= most)) return 0;
  return static_cast<int>(d);
}

FitCheck CheckFit(double oscillator_mhz, double if_mhz, std::span<const double> references_mhz,
                  const FitRule& rule, FitNeeded needed) {
  const bool every = needed == FitNeeded::kEveryReference;
  bool oscillator_fits = every, if_fits = every;
  for (double r : references_mhz) {
    if (!(r > 0)) return FitCheck{true, true};
    const bool osc = Fits(oscillator_mhz / r, rule);
    const bool intermediate = Fits(std::abs(if_mhz) / r, rule);
    oscillator_fits = every ? oscillator_fits && osc : oscillator_fits || osc;
    if_fits = every ? if_fits && intermediate : if_fits || intermediate;
  }
  if (references_mhz.empty()) return FitCheck{true, true};
  return FitCheck{!oscillator_fits, !if_fits};
}

}  // namespace radiobench
