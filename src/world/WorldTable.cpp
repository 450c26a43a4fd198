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

namespace {
size_t g_rowsleft = SIZE_MAX;
bool g_rowsranout = false;
}  // namespace

void LimitTableRows(size_t rows) {
  g_rowsleft = rows;
  g_rowsranout = false;
}

bool TakeTableRow(size_t weight) {
  if (g_rowsleft == SIZE_MAX) return true;
  if (g_rowsleft < weight) {
    g_rowsleft = 0;
    g_rowsranout = true;
    return false;
  }
  g_rowsleft -= weight;
  return true;
}

bool TableRowsRanOut() { return g_rowsranout; }

void ReadTableRows(TLineStream& in, const std::function<void(String row)>& parse,
                   const char* countlabel, const std::function<size_t()>& count, size_t weight) {
  in.ReadLine();  // the header
  while (!in.Eof()) {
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
bool g_compareonly = false;  // see CompareTablesOnly
bool g_differed = false;

// The table as it would be written, against the file's bytes.
bool TableDiffers(const String& target, const std::function<void(TLineStream&)>& write) {
  auto mem = std::make_shared<TMemoryStream>();
  TUtf8LineStream out(mem);
  write(out);
  const std::vector<uint8_t> rendered = mem->Data();
  out.Close();
  StreamPtr file = OpenFile(target, FileMode::Read);
  if (!file) return true;
  std::vector<uint8_t> stored(rendered.size() + 1);
  const size_t n = file->Read(stored.data(), stored.size());
  file->Close();
  return n != rendered.size() || !std::equal(rendered.begin(), rendered.end(), stored.begin());
}
}  // namespace

void CompareTablesOnly(bool on) {
  g_compareonly = on;
  if (on) g_differed = false;
}

bool TablesDiffered() { return g_differed; }

int SaveTableFile(const String& relpath, int ask, bool mkmobile,
                  const std::function<void(TLineStream&)>& write) {
  const String target = datapath + relpath;
  if (g_compareonly) {
    if (TableDiffers(target, write)) g_differed = true;
    return 0;
  }
  if (mkmobile) CreateDir(datapath + u"GameMedia/Data/Mobile");
  if (ask && FileType(target) == 1) {
    String text = GetLocalisedText("CMESSAGE_OVERWRITEFILE");
    ReplaceAll(text, u"$filename", FileNameOf(target));
    if (WorldMessage(text, 1) != 1) return 0;
  }
  StreamPtr file = OpenFile(target, FileMode::Write);
  if (!file) {
    String text = GetLocalisedText("CMESSAGE_FILENOTCREATED");
    ReplaceAll(text, u"$filename", FileNameOf(target));
    WorldMessage(text, 0);
    return 0;
  }
  TUtf8LineStream out(std::move(file));
  write(out);
  out.Close();
  return 0;
}

void SetWorldMessage(WorldMessageFn fn) { g_message = std::move(fn); }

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
