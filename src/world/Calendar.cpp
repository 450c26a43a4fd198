/*
 * Keeps two separate calendars, each storing a date as a single day count. TMyDate has years of
 * exactly 364 days, or 52 whole weeks, and counts from 1, so day, week and year come from plain
 * division. TDate holds a Julian day number and converts to and from the Gregorian day, month and
 * year. Setters turn their parts into the count, getters work the parts out again on each call,
 * and the text methods build on the getters and localised names.
 */
#include "world/Calendar.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "ui/Locale.h"

namespace kv {

namespace {

const char* const kDayKeys[7] = {"date_Monday", "date_Tuesday", "date_Wednesday", "date_Thursday",
                                 "date_Friday", "date_Saturday", "date_Sunday"};
const char* const kMonthKeys[12] = {"date_January", "date_February", "date_March",
                                    "date_April", "date_May", "date_June",
                                    "date_July", "date_August", "date_September",
                                    "date_October", "date_November", "date_December"};

// A length of 0 or less means the whole name, which is how "DDDD" asks for it.
String FirstChars(const String& text, int n) { return n > 0 ? Left(text, n) : text; }

String TwoDigits(int v) { return (v < 10 ? u"0" : u"") + IntToString(v); }

}  // namespace

// ---- TMyDate ---------------------------------------------------------------------------------

std::shared_ptr<TMyDate> TMyDate::Create(int day, int week, int year) {
  auto d = std::make_shared<TMyDate>();
  d->SetDate(day, week, year);
  return d;
}

std::shared_ptr<TMyDate> TMyDate::CopyDate(const TMyDate& date) {
  auto d = std::make_shared<TMyDate>();
  d->sdate = date.sdate;
  return d;
}

// Day 3 of week 2 in year 2 is 364 + 7 + 3 = 374. The parts are not checked but simply added, so
// week 53 runs on into week 1 of the next year.
void TMyDate::SetDate(int day, int week, int year) {
  sdate = WrapAdd(WrapAdd(WrapMul(year - 1, 364), WrapMul(week - 1, 7)), day);
}

void TMyDate::AddDays(int n) {
  sdate = WrapAdd(sdate, n);
}

void TMyDate::AddWeeks(int n) { AddDays(WrapMul(n, 7)); }

// A year is 52 weeks, so the weekday and the week number stay the same.
void TMyDate::AddYears(int n) { AddWeeks(WrapMul(n, 52)); }

// Spreads calendar months evenly: 12 * 30.36 is about 364, the length of a year here, so the
// result is an approximate day. For years above 2000, 2001 is year 1: 1 January 2003 gives 1 + 2 *
// 364 = 729, the first day of year 3.
void TMyDate::SetDateByTraditionalDate(int day, int month, int year) {
  const int y = year > 2000 ? year - 2001 : year;
  const float days = static_cast<float>(day) + static_cast<float>(month - 1) * 30.36f;
  sdate = WrapAdd(FloatToInt(days), WrapMul(y, 364));
}

// Multiples of 7 leave remainder 0 and are the seventh day, Sunday.
int TMyDate::GetDay() const {
  const int d = sdate % 7;
  return d == 0 ? 7 : d;
}

// Taking off 1 first keeps a year's last day inside it: day 364 gives 363 / 7 + 1 = week 52, not
// week 1. GetYear does the same.
int TMyDate::GetWeek() const { return ((sdate - 1) % 364) / 7 + 1; }

int TMyDate::GetYear() const { return (sdate - 1) / 364 + 1; }

String TMyDate::GetStringDay(int n) const {
  const int day = GetDay();
  // A day number below 1 has no name of its own (remainders keep the sign).
  if (day < 1 || day > 7) return String();
  return FirstChars(GetLocalisedText(kDayKeys[day - 1]), n);
}

// Splits the format at "-" and joins the results with spaces, so "D-W-Y" for count 374 gives "3 2
// 2". An unknown part adds no text, but its space stays.
String TMyDate::GetString(StringView format) const {
  String out;
  bool first = true;
  for (const String& part : SplitFields(format, u"-")) {
    if (!first) out += u' ';
    first = false;
    const String year = IntToString(GetYear());
    const String week = IntToString(GetWeek());
    if (part == u"YYYY") out += GetLocalisedText("Year") + u" " + year;
    else if (part == u"YYY") out += GetLocalisedText("tla_Year") + u" " + year;
    else if (part == u"YY") out += Left(GetLocalisedText("Year"), 1) + year;
    else if (part == u"Y") out += year;
    else if (part == u"WWWW") out += GetLocalisedText("Week") + u" " + week;
    else if (part == u"WWW") out += GetLocalisedText("tla_Week") + u" " + week;
    else if (part == u"WW") out += Left(GetLocalisedText("Week"), 1) + week;
    else if (part == u"W") out += week;
    else if (part == u"DDDD") out += GetStringDay(0);
    else if (part == u"DDD") out += GetStringDay(3);
    else if (part == u"DD") out += GetStringDay(2);
    else if (part == u"D") out += IntToString(GetDay());
  }
  return out;
}

// ---- TDate -----------------------------------------------------------------------------------

std::shared_ptr<TDate> TDate::Create(int day, int month, int year) {
  auto d = std::make_shared<TDate>();
  // With a month of 0 or less, day is taken as a Julian day number and year is ignored;
  // GetWeekdayDates creates its dates this way.
  if (month <= 0)
    d->SetJulian(day);
  else
    d->SetDate(day, month, year);
  return d;
}

// Counts years from March, so a leap day falls at the end: a is 1 for January and February, which
// moves them to the year before as months 10 and 11. 1 January 2000 gives 2451545. A day past the
// month's end rolls into the next month, which ChangeDate relies on.
int TDate::SetDate(int day, int month, int year) {
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  gDate = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  return gDate;
}

int TDate::SetDateStr(StringView text) {
  // The order is day/month/year, and missing parts count as 0.
  std::vector<String> parts = SplitString(text, u"/");
  auto part = [&parts](size_t i) { return i < parts.size() ? TextToInt(parts[i]) : 0; };
  return SetDate(part(0), part(1), part(2));
}

void TDate::SetJulian(int j) {
  gDate = j;
}

// Undoes SetDate: b is the century, d the year within it, e the day within the March-based year. m
// / 10 is 1 for January and February and moves them into the following year.
void TDate::GetDate(int& day, int& month, int& year) const {
  const int a = gDate + 32044;
  const int b = (4 * a + 3) / 146097;
  const int c = a - 146097 * b / 4;
  const int d = (4 * c + 3) / 1461;
  const int e = c - 1461 * d / 4;
  const int m = (5 * e + 2) / 153;
  day = e - (153 * m + 2) / 5 + 1;
  month = m + 3 - 12 * (m / 10);
  year = 100 * b + d - 4800 + m / 10;
}

int TDate::GetDayOfTheMonth() const {
  int d, m, y;
  GetDate(d, m, y);
  return d;
}

int TDate::GetMonth() const {
  int d, m, y;
  GetDate(d, m, y);
  return m;
}

int TDate::GetYear() const {
  int d, m, y;
  GetDate(d, m, y);
  return y;
}

void TDate::ChangeDate(int days, int months, int years) {
  int d, m, y;
  GetDate(d, m, y);
  // Months from 0, so the division carries years: November plus 3 is 13, giving February of the
  // next year. January minus 1 passes month 0, which SetDate resolves to December of the year
  // before. 31 January plus one month becomes 31 February, which lands in early March.
  const int m2 = m + months - 1;
  SetDate(d + days, m2 % 12 + 1, y + years + m2 / 12);
}

String TDate::GetStringWeekday(int index, int n) {
  if (index < 0 || index > 6) return String();
  return FirstChars(GetLocalisedText(kDayKeys[index]), n);
}

String TDate::GetStringMonth(int month, int full) {
  if (month < 1 || month > 12) return String();
  const String name = GetLocalisedText(kMonthKeys[month - 1]);
  return full ? name : Left(name, 3);
}

std::vector<std::shared_ptr<TDate>> TDate::GetWeekdayDates(const TDate& start, const TDate& end,
                                                          int weekday) {
  std::vector<std::shared_ptr<TDate>> out;
  // The start day is included and the end day is not.
  for (int j = start.gDate; j < end.gDate; ++j)
    if (Weekday(j) == weekday) out.push_back(Create(j, 0, 0));
  return out;
}

String TDate::GetString(int type, int withweekday) const {
  int d, m, y;
  GetDate(d, m, y);
  const String D = IntToString(d);
  const String DD = TwoDigits(d);
  const String MM = TwoDigits(m);
  const String YYYY = IntToString(y);
  // By the last digit, except that 11, 12 and 13 are "th" ("11th", not "11st").
  const int last = (d % 100 >= 11 && d % 100 <= 13) ? 0 : d % 10;
  const String S = last == 1 ? u"st" : last == 2 ? u"nd" : last == 3 ? u"rd" : u"th";
  String out;
  // The weekday is cut to two characters and stands before the date in every type; an unknown type
  // returns this prefix alone.
  if (withweekday) out = GetStringWeekday(GetWeekday(), 2) + u" ";
  switch (type) {
    case 0: out += DD + u"-" + MM + u"-" + YYYY; break;
    case 1: out += DD + u" " + GetStringMonth(m, 0) + u" " + YYYY; break;
    case 2: out += D + S + u" " + GetStringMonth(m, 1) + u" " + YYYY; break;
    case 3: out += DD + u"-" + MM + u"-" + Mid(YYYY, 2); break;
    case 4: out += D + S + u" " + GetStringMonth(m, 0); break;
    case 5: out += DD + u" " + GetStringMonth(m, 0); break;
    default: break;
  }
  return out;
}

}  // namespace kv
