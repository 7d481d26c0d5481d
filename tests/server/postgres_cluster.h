#pragma once
// A throwaway PostgreSQL cluster for the tests: initdb and pg_ctl in a
// temporary folder, reachable only through a Unix socket in that folder, and
// removed again at the end. initdb refuses to run as root, so a root test run
// starts the cluster as the unprivileged user "nobody".
#include <string>
#include <vector>

namespace mossbrick::testing {

class PostgresCluster {
  public:
    // Starts the cluster; check ok() and, when not, why() for the reason.
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool ok() const { return ok_; }
    // Why the cluster is not running (for the skip or failure message).
    const std::string& why() const { return why_; }
    // True when the PostgreSQL server programs are not installed at all.
    bool missing() const { return missing_; }

    // Connection string of the cluster's database "postgres".
    std::string connectionString() const;
    // Restarts the database server as an operator would (its clients'
    // connections are cut); false when it did not come back.
    bool restart() const;
    // Runs one SQL statement as the cluster's superuser; false on failure.
    bool execute(const std::string& sql) const;

  private:
    std::vector<std::string> asOwner(std::vector<std::string> argv) const;

    std::string bin_;
    std::string dir_;
    bool asNobody_ = false;
    bool started_ = false;
    bool ok_ = false;
    bool missing_ = false;
    std::string why_;
};

}  // namespace mossbrick::testing
