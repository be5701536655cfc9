/*
 * Builds the ring of edit pages for a KQM460 buffer and the two ways into it from the menu. Ring
 * wraps each page function as a ring entry and binds the shared BesideImage by reference.
 * EditPages hands that list to RunPageRing from a starting position. NewImage and Retype both run
 * the radio-type menu first. AfterType then shows the non-standard page only for a non-standard
 * type and, unless Esc leaves that page, goes on to the ring.
 */
#include "kqm460/pages.h"

#include "kqm460/image.h"
#include "kqm460/radio_type.h"
#include "shell/comment_page.h"
#include "shell/page_ring.h"
#include "shell/session.h"

namespace radiobench::kqm460 {

namespace {

bool RemoteRadio(Session& s) { return MobileImage(s.buffer().image).Remote(); }

// The entry order must match the positions in pages.h: comment 0, remote key 1, parameters 2, and
// system n at 2 + n, so system 1 sits at index 3.
std::vector<RingPage> Ring(BesideImage& beside) {
  std::vector<RingPage> ring = {
      {[](Session& s, int&) { return CommentPage(s); }, nullptr},
      {[&beside](Session& s, int&) { return RemoteKeyPage(s, beside); }, RemoteRadio},
      {[](Session& s, int&) { return RadioParametersPage(s); }, nullptr},
  };
  for (int system = 1; system <= kSystems; ++system) {
    ring.push_back({[&beside, system](Session& s, int& jump) {
                      return SystemPage(s, beside, system, jump);
                    },
                    nullptr});
  }
  return ring;
}

// After the type menu: the non-standard page for such a type, then the
// ring from the comment page.
void AfterType(Session& s, BesideImage& beside, bool nonStandard) {
  // Esc on the non-standard page goes straight back without opening the ring.
  if (nonStandard && NonStandardPage(s, beside) == FormExit::kEsc) return;
  EditPages(s, beside);
}

}  // namespace

void EditPages(Session& s, BesideImage& beside, int first) {
  RunPageRing(s, Ring(beside), first);
}

int CommentPage(Session& s) {
  static const CommentPageLayout kLayout{.file = {6, 20, "Radio file being edited: "},
                                         .date = {8, 26, "Date of last edit:  "},
                                         .time = {10, 26, "Time of last edit:  "},
                                         .comment = {15, 1, "Comment:  "},
                                         .commentBelowLabel = true,
                                         .question = {19, 1, "Change comment,y/[PgUp]/PgDn?"},
                                         .storesEmpty = true};
  // Reading the comment back after SetComment makes the header show what the image holds, not the
  // raw typed text.
  return radiobench::CommentPage(s, kLayout, [&s](const std::string& typed) {
    MobileImage image(s.buffer().image);
    image.SetComment(typed);
    s.buffer().comment = image.Comment();
  });
}

void NewImage(Session& s, BesideImage& beside) {
  MobileImage(s.buffer().image).StoreNewDefaults();
  AfterType(s, beside, SelectRadioType(s, beside));
}

void Retype(Session& s, BesideImage& beside) {
  AfterType(s, beside, SelectRadioType(s, beside));
}

}  // namespace radiobench::kqm460
