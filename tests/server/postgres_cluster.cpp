/*
 * Finds the installed server programs, builds a cluster in a fresh temporary folder and starts it.
 * The constructor works in steps, each needing the one before: programs, folder, owner, initdb,
 * pg_ctl start. A failing step records its reason in why_ and returns with ok_ still false. Every
 * server command passes through asOwner(), so one flag decides which user runs it, and dir_ ties
 * together the data, the logs, the socket and the connection string.
 */
#include "tests/server/postgres_cluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/server/child_process.h"

namespace mossbrick::testing {
namespace {

namespace fs = std::filesystem;

// The newest installed server version's programs, or empty.
std::string findServerPrograms() {
    std::vector<fs::path> found;
    std::error_code error;
    // With the error_code overload a missing folder gives an empty loop instead of an exception,
    // so the caller gets an empty string.
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error)) {
        if (fs::exists(version.path() / "bin" / "initdb") &&
            fs::exists(version.path() / "bin" / "pg_ctl")) {
            found.push_back(version.path() / "bin");
        }
    }
    if (found.empty()) return {};
    // Compares versions as numbers, since as text "9" would sort after "16". The entry is
    // ".../16/bin", so the version is the name of its parent.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.parent_path().filename()) < std::stoi(b.parent_path().filename());
    });
    return found.back().string();
}

std::string tail(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    // Keeps the last 600 bytes, where a failing command's final messages stand; a file that cannot
    // be read gives an empty string.
    return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

}  // namespace

PostgresCluster::PostgresCluster() {
    bin_ = findServerPrograms();
    if (bin_.empty()) {
        missing_ = true;
        why_ =
            "PostgreSQL server programs not found under /usr/lib/postgresql/*/bin "
            "(install the Debian package postgresql)";
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "mossbrick-pg-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place. dir_ is set only after it succeeds, so
    // the destructor removes nothing when no folder was made.
    if (!mkdtemp(pattern.data())) {
        why_ = "cannot create a temporary folder";
        return;
    }
    dir_ = pattern;
    if (geteuid() == 0) {
        // initdb refuses root; the cluster belongs to "nobody" instead.
        const passwd* nobody = getpwnam("nobody");
        // The folder must change hands before initdb runs, because mkdtemp leaves it open to its
        // owner alone.
        if (!nobody || chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            why_ = "running as root and cannot hand " + dir_ + " to the user nobody";
            return;
        }
        asNobody_ = true;
    }
    std::string log = dir_ + "/commands.log";
    if (runProcess(asOwner({bin_ + "/initdb", "-D", dir_ + "/data", "-A", "trust", "-U",
                            "mossbrick", "-E", "UTF8", "--locale=C", "--no-sync"}),
                   log) != 0) {
        why_ = "initdb failed: " + tail(log);
        return;
    }
    // Only a Unix socket inside our folder: no port on the machine is taken.
    if (runProcess(asOwner({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-l", dir_ + "/server.log",
                            "-w", "-t", "60", "-o", "-k " + dir_ + " -h ''", "start"}),
                   log) != 0) {
        why_ = "pg_ctl start failed: " + tail(dir_ + "/server.log");
        return;
    }
    // pg_ctl ran with -w, so its success means the server is up. From here on the destructor has a
    // server to stop.
    started_ = true;
    ok_ = true;
}

PostgresCluster::~PostgresCluster() {
    // The stop comes before the removal and waits for the server to end. Immediate mode skips the
    // orderly shutdown, which costs nothing as the data is deleted next.
    if (started_) {
        runProcess(
            asOwner({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-m", "immediate", "-w", "stop"}),
            dir_ + "/commands.log");
    }
    if (!dir_.empty()) {
        std::error_code error;
        fs::remove_all(dir_, error);
    }
}

std::vector<std::string> PostgresCluster::asOwner(std::vector<std::string> argv) const {
    // The "--" ends runuser's own options, so a following "-D" reaches the PostgreSQL program.
    if (asNobody_) argv.insert(argv.begin(), {"runuser", "-u", "nobody", "--"});
    return argv;
}

bool PostgresCluster::restart() const {
    // No -k or -h is repeated here: pg_ctl reuses the options of the last start, so
    // connectionString() stays valid.
    return runProcess(asOwner({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-l", dir_ + "/server.log",
                               "-m", "fast", "-w", "-t", "60", "restart"}),
                      dir_ + "/commands.log") == 0;
}

std::string PostgresCluster::connectionString() const {
    // libpq takes a host that begins with a slash as the folder of a Unix socket.
    return "postgresql:///postgres?host=" + dir_ + "&user=mossbrick";
}

bool PostgresCluster::execute(const std::string& sql) const {
    PGconn* connection = PQconnectdb(connectionString().c_str());
    bool done = false;
    if (PQstatus(connection) == CONNECTION_OK) {
        PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(connection, sql.c_str());
        // A statement without rows ends in COMMAND_OK, one that returns rows in TUPLES_OK; both
        // count as success.
        done =
            PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        PQclear(result);
    }
    // A failed connection attempt also leaves an object to free, so this runs on both paths.
    PQfinish(connection);
    return done;
}

}  // namespace mossbrick::testing
