// What every world table shares: opening a master table (a missing one ends the program), the
// reader loop up to "//", the save-to-file steps of the editor, and the field writers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "world/LineStream.h"

namespace kv {

// The five master tables and their mobile exports, relative to datapath.
inline constexpr char16_t kContinentsMaster[] = u"GameMedia/Data/Continents.csv";
inline constexpr char16_t kContinentsMobile[] = u"GameMedia/Data/Mobile/Continents.txt";
inline constexpr char16_t kNationsMaster[] = u"GameMedia/Data/Nations.csv";
inline constexpr char16_t kNationsMobile[] = u"GameMedia/Data/Mobile/Nations.txt";
inline constexpr char16_t kClubsMaster[] = u"GameMedia/Data/Clubs.csv";
inline constexpr char16_t kClubsMobile[] = u"GameMedia/Data/Mobile/Clubs.txt";
inline constexpr char16_t kCompetitionsMaster[] = u"GameMedia/Data/Competitions.csv";
inline constexpr char16_t kCompetitionsMobile[] = u"GameMedia/Data/Mobile/Competitions.txt";
inline constexpr char16_t kPromotionPlacesMaster[] = u"GameMedia/Data/PromotionPlaces.csv";
inline constexpr char16_t kPromotionPlacesMobile[] = u"GameMedia/Data/Mobile/PromotionPlaces.txt";

// Opens datapath + relpath as UTF-8 lines; nullptr when it cannot be read.
LineStream OpenTableForReading(const String& relpath);
// The same, but a table the game cannot run without: the notice "Could not load " + relpath,
// then the program ends (exit code 0).
LineStream OpenMasterTable(const String& relpath);

// Empties a type-level list before a load, making it first when there is none: an empty table
// still leaves a list behind, since screens walk these lists directly.
template <typename T>
void EmptyList(std::shared_ptr<ObjectList<T>>& list) {
  if (list)
    list->Clear();
  else
    list = std::make_shared<ObjectList<T>>();
}

// The rows a career save may hold in all its sections together. A save's load sets the limit;
// every reader of a section takes one row at a time and stops once none is left, and the load
// then reports the save as damaged: memory follows what the file really holds, within a bound.
// Outside a save's load there is no limit (SIZE_MAX).
void LimitTableRows(size_t rows);
// Takes one row (of weight rows: a club or a nation is a record many times a fixture's size);
// false (and from then on TableRowsRanOut) once the limit is used up.
bool TakeTableRow(size_t weight = 1);
bool TableRowsRanOut();

// The weights of the heavy records in a save's row limit: a club, nation or continent, and a
// competition (with its lists).
constexpr size_t kTeamRowWeight = 4;
constexpr size_t kCompetitionRowWeight = 16;

// The reader loop shared by the world tables: skips the header, hands each row to parse, and
// stops at "//" (logging countlabel + count(), leaving the stream open, since in a save another
// table follows) or at the end of the stream (closing it, no count line).
// Each row is taken from the save's row limit with the given weight.
void ReadTableRows(TLineStream& in, const std::function<void(String row)>& parse,
                   const char* countlabel, const std::function<size_t()>& count, size_t weight = 1);

// The editor's save of a master table or its mobile export (target datapath + relpath):
// with ask set, an existing target is only replaced after a Yes to "CMESSAGE_OVERWRITEFILE";
// a target that cannot be created gives "CMESSAGE_FILENOTCREATED". write fills the stream.
// mkmobile first creates the folder GameMedia/Data/Mobile.
void SaveTableFile(const String& relpath, int ask, bool mkmobile,
                   const std::function<void(TLineStream&)>& write);

// While on, SaveTableFile writes nothing: it renders each table in memory and notes whether the
// file on disk holds anything else (a missing file counts as different). Turning it on forgets
// what was noted; TablesDiffered tells whether any table since then differed.
void CompareTablesOnly(bool on);
bool TablesDiffered();

// The game's modal message (TScreen::DoMessage): style 0 OK, 1 Yes/No; returns 1 for OK/Yes.
// Until the screen system installs itself here, messages go to the platform's notice box
// (headless: recorded, a queued scripted answer decides, else OK/Yes).
using WorldMessageFn = std::function<int(const String& text, int style)>;
void SetWorldMessage(WorldMessageFn fn);
int WorldMessage(const String& text, int style);

// What the table readers and the editor's saves share: the save's row limit and whether it ran
// out, and the editor's compare-only mode with what it noted. ResetWorldTables brings it back,
// with the message hook beside it (a std::function has no comparison).
struct TWorldTableState {
  size_t rowsleft = SIZE_MAX;
  bool rowsranout = false;
  bool compareonly = false;  // see CompareTablesOnly
  bool differed = false;
  bool operator==(const TWorldTableState&) const = default;
};
extern TWorldTableState worldtables;
// No row limit, no compare-only mode and no message hook (tests).
void ResetWorldTables();

// Text written into a table field: a TAB, CR or LF would split the row, so each becomes a space.
String TableText(StringView text);

// A row under construction: fields joined by tabs.
class TRowWriter {
 public:
  TRowWriter& Text(StringView v);
  TRowWriter& Int(int v);
  TRowWriter& Float(float v);
  TRowWriter& Colour(StringView hex) { return Text(u"#" + String(hex)); }
  // The line: fields joined by tabs, or with trailing set each field followed by a tab.
  String Line(bool trailing = false) const;

 private:
  String line_;
  bool first_ = true;
};

// The header line of a table: the names joined by tabs.
String HeaderLine(std::initializer_list<const char*> names);

}  // namespace kv
