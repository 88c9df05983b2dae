// A tiny HTTP server on 127.0.0.1 for the update check: it answers every
// request with one fixed response, or never answers at all.
#ifndef TABFERRO_TESTS_WINDOW_LOCAL_HTTP_SERVER_H
#define TABFERRO_TESTS_WINDOW_LOCAL_HTTP_SERVER_H

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
 public:
  // status 0: accept connections and never answer.
  LocalHttpServer(int status, const std::string& body);
  ~LocalHttpServer();

  std::string Url(const std::string& path) const;
  // The request lines received so far ("GET /x HTTP/1.1").
  std::vector<std::string> requests() const;
  // A port on 127.0.0.1 where nothing listens.
  static int ClosedPort();

 private:
  void Serve();

  const int status_;
  const std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<std::string> requests_;
  std::vector<int> held_;  // connections left unanswered
  std::thread thread_;
};

#endif
