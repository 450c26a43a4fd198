/*
 * Reads and writes the world's tables as UTF-8 lines of tab-separated fields. A load opens a
 * stream, and the reader loop hands its rows to the caller's parse function, charging each against
 * a row budget that is shared across calls. A save runs the caller's write function either into
 * the target file or, in compare mode, into memory for a check against the disk. The budget and
 * the compare flags live in one global state, so a limit or mode stays in force until it is set
 * again or reset.
 */
#include "world/WorldTable.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/Files.h"
#include "core/Stream.h"
#include "core/Log.h"
#include "core/Text.h"
#include "platform/FileSystem.h"
#include "platform/System.h"
#include "ui/Locale.h"
#include "ui/Settings.h"
#include "world/LineStream.h"

namespace kv {

TWorldTableState worldtables;

namespace {

WorldMessageFn g_message;

String FileNameOf(const String& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == String::npos ? path : path.substr(slash + 1);
}

}  // namespace

LineStream OpenTableForReading(const String& relpath) {
  StreamPtr file = OpenFile(datapath + relpath, FileMode::Read);
  if (!file) return nullptr;
  return std::make_shared<TUtf8LineStream>(std::move(file));
}

LineStream OpenMasterTable(const String& relpath) {
  LineStream in = OpenTableForReading(relpath);
  if (!in) {
    Notify(u"Could not load " + relpath, true);
    EndProgram(1);
  }
  return in;
}

void LimitTableRows(size_t rows) {
  worldtables.rowsleft = rows;
  worldtables.rowsranout = false;
}

bool TakeTableRow(size_t weight) {
  if (worldtables.rowsleft == SIZE_MAX) return true;
  // With 10 rows left and weight 4, two calls leave 6 and then 2, and the third is refused. The
  // remainder is then dropped to 0, so a lighter row cannot slip in after a refusal.
  if (worldtables.rowsleft < weight) {
    worldtables.rowsleft = 0;
    worldtables.rowsranout = true;
    return false;
  }
  worldtables.rowsleft -= weight;
  return true;
}

bool TableRowsRanOut() { return worldtables.rowsranout; }

void ReadTableRows(TLineStream& in, const std::function<void(String row)>& parse,
                   const char* countlabel, const std::function<size_t()>& count, size_t weight) {
  in.ReadLine();  // the header
  while (!in.Eof()) {
    // The charge comes before the line is read, so the closing "//" costs a row too: three rows of
    // weight 4 need 16. A refusal leaves the stream open and logs no count.
    if (!TakeTableRow(weight)) return;
    String line = in.ReadLine();
    if (line == u"//") {
      WriteLog(FromUtf8(countlabel) + IntToString(static_cast<int64_t>(count())));
      return;
    }
    parse(std::move(line));
  }
  in.Close();
}

namespace {
// The table as it would be written, against the file's bytes.
bool TableDiffers(const String& target, const std::function<void(TLineStream&)>& write) {
  auto mem = std::make_shared<TMemoryStream>();
  TUtf8LineStream out(mem);
  write(out);
  const std::vector<uint8_t> rendered = mem->Data();
  out.Close();
  StreamPtr file = OpenFile(target, FileMode::Read);
  if (!file) return true;
  // One byte more than rendered, so a longer file shows up in the count: for 100 rendered bytes
  // and a file of 250, the read can return 101, which is not 100.
  std::vector<uint8_t> stored(rendered.size() + 1);
  const size_t n = file->Read(stored.data(), stored.size());
  file->Close();
  return n != rendered.size() || !std::equal(rendered.begin(), rendered.end(), stored.begin());
}
}  // namespace

void CompareTablesOnly(bool on) {
  worldtables.compareonly = on;
  // Turning the mode off keeps the result, so it can still be asked for afterwards.
  if (on) worldtables.differed = false;
}

bool TablesDiffered() { return worldtables.differed; }

void SaveTableFile(const String& relpath, int ask, bool mkmobile,
                  const std::function<void(TLineStream&)>& write) {
  const String target = datapath + relpath;
  // Handled before the folder and the question, so a comparison creates nothing and asks nothing.
  if (worldtables.compareonly) {
    if (TableDiffers(target, write)) worldtables.differed = true;
    return;
  }
  if (mkmobile) CreateDir(datapath + u"GameMedia/Data/Mobile");
  if (ask && FileType(target) == 1) {
    String text = GetLocalisedText("CMESSAGE_OVERWRITEFILE");
    ReplaceAll(text, u"$filename", FileNameOf(target));
    if (WorldMessage(text, 1) != 1) return;
  }
  StreamPtr file = OpenFile(target, FileMode::Write);
  if (!file) {
    String text = GetLocalisedText("CMESSAGE_FILENOTCREATED");
    ReplaceAll(text, u"$filename", FileNameOf(target));
    WorldMessage(text, 0);
    return;
  }
  TUtf8LineStream out(std::move(file));
  write(out);
  out.Close();
}

void SetWorldMessage(WorldMessageFn fn) { g_message = std::move(fn); }

void ResetWorldTables() {
  worldtables = TWorldTableState();
  g_message = nullptr;
}

int WorldMessage(const String& text, int style) {
  if (g_message) return g_message(text, style);
  Notify(text, false);
  return 1;
}

String TableText(StringView text) {
  String out(text);
  for (char16_t& c : out)
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  return out;
}

TRowWriter& TRowWriter::Text(StringView v) {
  // A flag rather than a test for an empty line: an empty first field followed by 5 must still
  // give a tab and then 5, or the columns would shift.
  if (!first_) line_ += u'\t';
  first_ = false;
  line_ += TableText(v);
  return *this;
}

TRowWriter& TRowWriter::Int(int v) { return Text(IntToString(v)); }

TRowWriter& TRowWriter::Float(float v) { return Text(FloatToString(v)); }

String TRowWriter::Line(bool trailing) const {
  if (!trailing || first_) return line_;
  return line_ + u'\t';
}

String HeaderLine(std::initializer_list<const char*> names) {
  String out;
  bool first = true;
  for (const char* n : names) {
    if (!first) out += u'\t';
    first = false;
    out += FromUtf8(n);
  }
  return out;
}

}  // namespace kv
