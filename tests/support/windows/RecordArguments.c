/* A stand-in browser for the tests: writes the number of its arguments and its first argument,
   a line each in UTF-8, to args.txt beside itself, as the C runtime splits its command line. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  wchar_t path[32768];
  DWORD n = GetModuleFileNameW(NULL, path, 32768);
  if (n == 0 || n >= 32768) return 2;
  while (n > 0 && path[n - 1] != L'\\' && path[n - 1] != L'/') --n;
  if (n + 9 >= 32768) return 2;
  wcscpy(path + n, L"args.txt");
  FILE* f = _wfopen(path, L"wb");
  if (!f) return 2;
  fprintf(f, "%d\n", argc - 1);
  if (argc > 1) {
    static char text[3 * 32768];
    int len = WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, text, sizeof text, NULL, NULL);
    if (len > 0) fprintf(f, "%s\n", text);
  }
  fclose(f);
  return 0;
}
