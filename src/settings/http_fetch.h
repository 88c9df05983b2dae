// One HTTP or HTTPS GET through libcurl, certificates checked, for callers on
// a worker thread.
#ifndef TABFERRO_SETTINGS_HTTP_FETCH_H
#define TABFERRO_SETTINGS_HTTP_FETCH_H

#include <string>

class HttpFetch {
 public:
  // Answers larger than this are refused: a version document is a few
  // hundred bytes.
  static const size_t kMaxBodyBytes = 1 << 20;

  // Prepares libcurl; call once on the main thread before any Get.
  static void Init();
  // The body of a successful answer (2xx after at most a few redirects, all
  // http or https) within timeout_seconds, in *body. False on any failure.
  static bool Get(const std::string& url, int timeout_seconds, std::string* body);
};

#endif
