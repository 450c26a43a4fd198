// The game calendar (days from 1, weeks of 7 days, years of 52 weeks; day 1 is the Monday of
// week 1 of year 1) and real calendar dates as Julian day numbers, for the editor's calendar.
#pragma once
#include <memory>
#include <vector>

#include "core/ObjectList.h"
#include "core/String.h"

namespace kv {

struct TMyDate : TObject {
  int sdate = 0;

  // A date set by SetDate; Create(n, 1, 1) gives day number n.
  static std::shared_ptr<TMyDate> Create(int day, int week, int year);
  static std::shared_ptr<TMyDate> CopyDate(const TMyDate& date);

  // Days beyond 7 and weeks beyond 52 simply run on.
  void SetDate(int day, int week, int year);
  void AddDays(int n);
  void AddWeeks(int n);
  void AddYears(int n);
  // From a real date: day + (month - 1) x 30.36 (single precision, truncated), plus 364 a year
  // counted from 2001 (years up to 2000 count as they are).
  void SetDateByTraditionalDate(int day, int month, int year);

  int GetDay() const;   // 1 Monday .. 7 Sunday
  int GetWeek() const;  // 1..52
  int GetYear() const;  // from 1
  // The localised day name; n above 0 keeps only its first n characters.
  String GetStringDay(int n) const;
  // Parts separated by "-": YYYY YYY YY Y for the year, WWWW WWW WW W for the week,
  // DDDD DDD DD D for the day.
  String GetString(StringView format) const;
};

struct TDate : TObject {
  int gDate = 0;  // Julian day number

  // SetDate(day, month, year), or SetJulian(day) when month is 0 or less.
  static std::shared_ptr<TDate> Create(int day, int month, int year);
  int SetDate(int day, int month, int year);
  int SetDateStr(StringView text);  // "day/month/year"
  void SetJulian(int j);
  int GetJulian() const { return gDate; }
  void GetDate(int& day, int& month, int& year) const;
  int GetDayOfTheMonth() const;
  int GetMonth() const;
  int GetYear() const;
  void ChangeDate(int days, int months, int years);
  int GetWeekday() const { return Weekday(gDate); }  // 0 Monday .. 6 Sunday
  static int Weekday(int j) { return j % 7; }
  // Localised names; n (or full 0) keeps only the first characters.
  static String GetStringWeekday(int index, int n);
  static String GetStringMonth(int month, int full);
  // Every date from start (included) to end (excluded) on that weekday.
  static std::vector<std::shared_ptr<TDate>> GetWeekdayDates(const TDate& start, const TDate& end,
                                                            int weekday);
  // type 0 "05-03-2009", 1 "05 Mar 2009", 2 "5th March 2009", 3 "05-03-09", 4 "5th Mar",
  // 5 "05 Mar"; withweekday puts two letters of the weekday and a space in front.
  String GetString(int type, int withweekday) const;
};

}  // namespace kv
