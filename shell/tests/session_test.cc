// The main menu's commands on a buffer: the file editors' typed command
// line and a buffer that is only ever empty or full, and what each command
// clears before it runs.
#include "shell/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/scripted_console.h"
#include "shell/standard_profile.h"

namespace radiobench {
namespace {

class MenuRun : public ::testing::Test {
 protected:
  void Run() {
    session_ = std::make_unique<Session>(profile_, console_, std::vector<std::string>{});
    try {
      session_->Run();
    } catch (const ScriptEnded&) {
    }
  }
  std::string Row(int row) { return session_->screen().TrimmedRow(row); }

  ProgramProfile profile_;
  ScriptedConsole console_;
  std::unique_ptr<Session> session_;
};

TEST_F(MenuRun, ImageIsClearedOnlyBeforeTheCommandsThatAskForIt) {
  std::string cleared, tables;
  profile_.clearImage = [&](Session& s) { cleared += s.command(); };
  profile_.clearTables = [&](Session& s) { tables += s.command(); };
  for (bool receiveClears : {true, false}) {
    profile_.commands = BufferCommands({.receiveClearsImage = receiveClears});
    cleared.clear();
    tables.clear();
    console_.Keys("r").Line("radio").Keys("e").Line("new");
    Run();
    EXPECT_EQ(cleared, receiveClears ? "re" : "e");
    EXPECT_EQ(tables, "re");
  }
}

TEST_F(MenuRun, SettingsFileIsLookedForWhenTheProfileSays) {
  namespace fs = std::filesystem;
  fs::path settings = fs::temp_directory_path() / ("radiobench-" + std::to_string(::getpid()) + ".def");
  fs::remove(settings);
  profile_.settingsFile = settings.string();
  using Probe = ProgramProfile::SettingsProbe;
  for (Probe probe : {Probe::kAtStartUp, Probe::kWhenLinkStarts}) {
    profile_.settingsProbe = probe;
    Run();
    std::ofstream(settings).close();  // put in place after start-up
    EXPECT_EQ(session_->PortName(), probe == Probe::kAtStartUp ? "com1" : "com2");
    Run();
    fs::remove(settings);  // taken away after start-up
    EXPECT_EQ(session_->PortName(), probe == Probe::kAtStartUp ? "com2" : "com1");
  }
}

// A mobile's values beside its image: a tag that goes with the image, a
// control-unit settings byte that survives "c", a reference set that does
// not.
struct MobileValues {
  std::string tag = "____";
  int settings = 0;
  int referenceSet = 0;
};

TEST_F(MenuRun, ValuesBesideTheImageClearByTheirRule) {
  profile_.beside = KeepBeside<MobileValues>({
      .clearWithImage = [](MobileValues& v) { v.tag = "____"; },
      .keepAcrossClear = [](const MobileValues& before, MobileValues& fresh) {
        fresh.settings = before.settings;
      },
  });
  std::string tagsSeen;
  profile_.newImage = [&](Session& s) {
    MobileValues& v = s.beside<MobileValues>();
    tagsSeen += v.tag;
    v = {"NORTH", 0x31, 4};
    s.buffer().state = BufferState::kFull;
  };
  // A receive that sets a tag and leaves the buffer empty: the next new
  // image starts with the tags cleared with the image.
  profile_.commands = {{'r', Needs::kEmptyBuffer, "receiving radio data", "receive",
                        [](Session& s) { s.beside<MobileValues>().tag = "RECEIVED"; }}};
  console_.Keys("r").Line("radio").Keys("e").Line("first").Keys("c");
  Run();
  EXPECT_EQ(tagsSeen, "____");
  // After "c" the settings byte is the one kept across the clear, the
  // reference set the one a run starts with.
  const MobileValues& v = session_->beside<MobileValues>();
  EXPECT_EQ(v.tag, "____");
  EXPECT_EQ(v.settings, 0x31);
  EXPECT_EQ(v.referenceSet, 0);
  EXPECT_THROW(session_->beside<int>(), std::logic_error);
}

class TypedMenu : public MenuRun {
 protected:
  TypedMenu() {
    profile_.typedCommand = true;
    profile_.tracksChanges = false;
    profile_.hasMonochrome = false;
    profile_.hasPortKeys = false;
    profile_.hasDataPath = false;
    profile_.texts.commandIgnored = " command ignored ...";
    profile_.imageSize = 8;
  }
};

TEST_F(TypedMenu, LineSelectsTheCommand) {
  const char* kIgnored = " command ignored ...";
  const char* kCreate = "type in file name to create  (or [M] for menu):";
  const std::pair<const char*, const char*> cases[] = {
      {"ex", kIgnored},
      {"q", kIgnored},
      {"", kCreate},
      {"E", kCreate},
      // Digits and signs shift once onto capitals and select nothing: not
      // receive, print, save, load, edit, clear, exit or the data path,
      // and not the port either.
      {"2", kIgnored},
      {"1", kIgnored},
      {"0", kIgnored},
      {"3", kIgnored},
      {",", kIgnored},
      {"%", kIgnored},
      {"#", kIgnored},
      {"8", kIgnored},
      {"<", kIgnored},
      {"\\", kIgnored},
  };
  for (auto [typed, shown] : cases) {
    console_.Line(typed);
    Run();
    std::string where = Row(1) == shown ? Row(1) : Row(21);
    EXPECT_EQ(where, shown) << typed;
    EXPECT_EQ(session_->PortName(), "com1") << typed;
    EXPECT_TRUE(session_->flags().dataPath.empty()) << typed;
  }
}

TEST_F(TypedMenu, FullBufferAlwaysAsksBeforeItIsLost) {
  console_.Line("e").Line("F1").Line("c");
  Run();
  EXPECT_EQ(session_->buffer().state, BufferState::kFull);
  session_->buffer().MarkChanged();
  EXPECT_EQ(session_->buffer().state, BufferState::kFull);
  EXPECT_EQ(Row(5), "clear buffer,y/[n]?");
  console_.Line("e").Line("F1").Line("c").Keys("y");
  Run();
  EXPECT_TRUE(session_->buffer().empty());
}

}  // namespace
}  // namespace radiobench
