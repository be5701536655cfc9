#include "kqp240/pages.h"

#include <functional>
#include <vector>

#include "kqp240/image.h"
#include "kqp240/radio_type.h"
#include "shell/comment_page.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

namespace {

bool DisplayModel(Session& s) { return PortableImage(s.buffer().image).DisplayModel(); }

// A page run by the ring: +1 forward, -1 back, 0 to the main menu.
using PageRun = std::function<int(Session&)>;

// A ring page: returns +1, -1, 0, or 2 with a new ring position in `jump`.
using RingRun = std::function<int(Session&, int& jump)>;

struct RingPage {
  RingRun run;
  std::function<bool(Session&)> shown;  // absent: always in the ring
};

std::vector<RingPage> Ring() {
  auto plain = [](PageRun run) { return [run](Session& s, int&) { return run(s); }; };
  std::vector<RingPage> ring = {
      {plain(CommentPage), nullptr},
      {plain(RepertoryPage), DisplayModel},
      {plain(QuickNumbersPage), nullptr},
      {plain(RadioParametersPage), nullptr},
  };
  for (int system = 1; system <= kSystems; ++system)
    ring.push_back({[system](Session& s, int& jump) { return SystemPage(s, system, jump); }, nullptr});
  return ring;
}

}  // namespace

void EditPages(Session& s, int first) {
  std::vector<RingPage> ring = Ring();
  int at = first;
  int count = static_cast<int>(ring.size());
  for (;;) {
    int jump = at;
    int step = ring[at].run(s, jump);
    if (step == 0) return;
    if (step == 2) {
      at = jump;
      step = 1;
      if (!ring[at].shown || ring[at].shown(s)) continue;
    }
    do {
      at = (at + step + count) % count;
    } while (ring[at].shown && !ring[at].shown(s));
  }
}

int CommentPage(Session& s) {
  static const CommentPageLayout kLayout;
  return radiobench::CommentPage(s, kLayout, [&s](const std::string& typed) {
    std::string comment = typed;
    comment.resize(kCommentLength, ' ');
    s.buffer().comment = comment;
    PortableImage(s.buffer().image).StoreText(kCommentAt, kCommentLength, comment);
  });
}

void NewImage(Session& s) {
  PortableImage image(s.buffer().image);
  image.P(48) = image.P(49) = image.P(50) = 255;
  image.P(55) = 5;
  image.P(56) = 2;
  image.P(57) = 7;
  image.P(58) = 2;
  image.P(61) = 64;
  image.S(1, 16) = 1;
  SelectRadioType(s);
  EditPages(s);
}

void Retype(Session& s) {
  SelectRadioType(s);
  EditPages(s);
}

}  // namespace radiobench::kqp240
