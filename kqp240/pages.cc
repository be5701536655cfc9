/*
 * Builds the ring of edit pages and runs it: the comment page, the repertory page (on display
 * models only), the quick-numbers and radio-parameter pages, then one page for each system. The
 * comment page writes what is typed to both the buffer and the image. A new image gets its default
 * parameters before the radio type is chosen and the pages run.
 */
#include "kqp240/pages.h"

#include <vector>

#include "kqp240/image.h"
#include "kqp240/radio_type.h"
#include "shell/comment_page.h"
#include "shell/page_ring.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

namespace {

bool DisplayModel(Session& s) { return PortableImage(s.buffer().image).DisplayModel(); }

std::vector<RingPage> Ring() {
  std::vector<RingPage> ring = {
      {PlainPage(CommentPage), nullptr},
      {PlainPage(RepertoryPage), DisplayModel},
      {PlainPage(QuickNumbersPage), nullptr},
      {PlainPage(RadioParametersPage), nullptr},
  };
  for (int system = 1; system <= kSystems; ++system)
    ring.push_back({[system](Session& s, int& jump) { return SystemPage(s, system, jump); }, nullptr});
  return ring;
}

}  // namespace

void EditPages(Session& s, int first) { RunPageRing(s, Ring(), first); }

int CommentPage(Session& s) {
  static const CommentPageLayout kLayout;
  return radiobench::CommentPage(s, kLayout, [&s](const std::string& typed) {
    std::string comment = typed;
    // Padding or cutting to 32 characters fills the image's fixed comment field whole.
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
  // System 1's mode byte starts as 1, which is conventional.
  image.S(1, 16) = 1;
  SelectRadioType(s);
  EditPages(s);
}

void Retype(Session& s) {
  SelectRadioType(s);
  EditPages(s);
}

}  // namespace radiobench::kqp240
