/*
 * Runs a real nginx as a child process that spreads requests over the given local servers. The
 * constructor picks a port, writes a configuration into its own folder, forks, and waits until the
 * port takes connections; the destructor stops the child and waits for it. port_ is set only on
 * success, and pid_ is positive only while there is a child to stop.
 */
#include "nginx_balancer.hpp"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace lumora::server::testing {

namespace {

// A port nothing listens on now: the one the system hands out for port 0.
unsigned short freePort() {
  // Stays 0 if no port could be bound or read back.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  unsigned short port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    // The system reports the port in network byte order, while the configuration needs the plain
    // number.
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// A completed connect shows that something is listening; nothing is sent.
bool accepts(unsigned short port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

}  // namespace

bool NginxBalancer::available() {
  return access(LUMORA_NGINX_EXE, X_OK) == 0;
}

NginxBalancer::NginxBalancer(const std::filesystem::path& dir,
                             const std::vector<unsigned short>& servers)
    : dir_(dir) {
  std::filesystem::create_directories(dir_ / "temp");
  const unsigned short port = freePort();
  {
    // The inner block closes the file, and so flushes it, before the child reads it.
    std::ofstream conf(dir_ / "nginx.conf");
    // With the daemon off nginx stays the forked process itself, so pid_ is the one to signal and
    // wait for.
    conf << "daemon off;\nworker_processes 1;\npid " << (dir_ / "nginx.pid").string()
         << ";\nerror_log " << (dir_ / "error.log").string()
         << " warn;\nevents { worker_connections 1024; }\nhttp {\n  access_log off;\n";
    // Keeps scratch files inside the folder instead of the paths built into nginx.
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
      conf << "  " << kind << "_temp_path " << (dir_ / "temp" / kind).string() << ";\n";
    // A server that fails is left alone for a while; a request is never sent twice, since a GET
    // of the game may write.
    conf << "  upstream lumora {\n";
    for (unsigned short s : servers)
      conf << "    server 127.0.0.1:" << s << " max_fails=1 fail_timeout=30s;\n";
    // Idle connections to the servers are reused only over HTTP/1.1 and with the Connection header
    // cleared, both set further down.
    conf << "    keepalive 64;\n  }\n"
         << "  server {\n    listen 127.0.0.1:" << port << ";\n"
         << "    location / {\n      proxy_pass http://lumora;\n"
         << "      proxy_http_version 1.1;\n      proxy_set_header Connection \"\";\n"
         << "      proxy_next_upstream off;\n    }\n  }\n}\n";
  }
  pid_ = fork();
  if (pid_ == 0) {
    const std::string conf = (dir_ / "nginx.conf").string(), prefix = dir_.string() + "/";
    if (!freopen((dir_ / "out").c_str(), "w", stdout) ||
        !freopen((dir_ / "err").c_str(), "w", stderr)) {
      // _exit skips the exit handlers and buffered output the child copied from the test process.
      _exit(126);
    }
    execl(LUMORA_NGINX_EXE, LUMORA_NGINX_EXE, "-p", prefix.c_str(), "-c", conf.c_str(), nullptr);
    // Reached only when execl failed, since on success it does not return.
    _exit(127);
  }
  // Up to 500 tries 10 ms apart, about five seconds. If time runs out port_ stays 0, but pid_ is
  // kept so the destructor still stops the child.
  for (int i = 0; i < 500; ++i) {
    if (accepts(port)) {
      port_ = port;
      return;
    }
    // nginx has already ended, for instance over a bad configuration. This call has reaped it, so
    // pid_ is cleared to keep the destructor from signalling a number the system may reuse.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

NginxBalancer::~NginxBalancer() {
  // Also matters when fork failed: kill with -1 would signal every process it may reach.
  if (pid_ <= 0) return;
  // SIGQUIT lets nginx finish open requests; the wait then leaves no zombie behind.
  kill(pid_, SIGQUIT);
  waitpid(pid_, nullptr, 0);
}

}  // namespace lumora::server::testing
