// Values a program keeps beside the image and never sends to the device:
// alpha tags or channel names, a control unit's settings byte, the
// reference set the synthesizer runs on. They belong to the buffer: the
// session keeps one set of them per run, and the program's rule says what
// each kind of clear does to them.
//   - The image is cleared (before "e", "l", "f", and "r" where it clears
//     the image): the rule's clearWithImage step (tags back to blank).
//   - "c" restarts the program: a fresh set of values, with what the rule's
//     keepAcrossClear step carries over from the old one (KQM460 keeps its
//     control-unit settings byte).
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace radiobench {

class BesideImage {
 public:
  virtual ~BesideImage() = default;
  virtual void ClearWithImage() = 0;
  // The set a restarted program starts with.
  virtual std::unique_ptr<BesideImage> AfterClear() const = 0;
};

// The rule for a program's own struct of values; a fresh set is the
// struct as its default constructor makes it.
template <typename Values>
struct BesideRule {
  std::function<void(Values&)> clearWithImage;  // empty: nothing goes with the image
  std::function<void(const Values& before, Values& fresh)> keepAcrossClear;  // empty: nothing survives "c"
};

template <typename Values>
class BesideValues final : public BesideImage {
 public:
  explicit BesideValues(BesideRule<Values> rule) : rule_(std::move(rule)) {}

  Values values;

  void ClearWithImage() override {
    if (rule_.clearWithImage) rule_.clearWithImage(values);
  }
  std::unique_ptr<BesideImage> AfterClear() const override {
    auto fresh = std::make_unique<BesideValues>(rule_);
    if (rule_.keepAcrossClear) rule_.keepAcrossClear(values, fresh->values);
    return fresh;
  }

 private:
  BesideRule<Values> rule_;
};

// What a profile holds: the maker of a run's first set.
using BesideMaker = std::function<std::unique_ptr<BesideImage>()>;

template <typename Values>
BesideMaker KeepBeside(BesideRule<Values> rule = {}) {
  return [rule] { return std::make_unique<BesideValues<Values>>(rule); };
}

}  // namespace radiobench
