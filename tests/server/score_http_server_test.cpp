// The score server over real HTTP on 127.0.0.1: uploads as the game sends
// them, refusals with their reasons, the pages and the limits.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/text_buffer.h"
#include "highscore/upload_form.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/entries.h"
#include "tests/server/running_server.h"

namespace mossbrick::testing {
namespace {

// Gives each test its own folder, database file and running server. SetUp() starts one with the
// default test settings; a test that needs others calls start() again.
class ScoreServerTest : public ::testing::Test {
  protected:
    void start(ServerSettings settings = testSettings()) {
        // On a second call the new server is built before the old one is destroyed, so for a
        // moment both have the same database file open. Clients made earlier still point to the
        // old port, so they are created after start().
        server_ = std::make_unique<RunningServer>(
            "sqlite:" + (folder_.path() / "scores.db").string(), settings);
        ASSERT_TRUE(server_->ok());
    }
    void SetUp() override { start(); }

    // The fallback is far above what these tests store, so a failed count cannot look like a right
    // one.
    std::size_t stored() { return server_->store().count().value_or(999999); }

    // Declared before the server so that it is destroyed after it, once the database is no longer
    // in use.
    ScratchFolder folder_;
    std::unique_ptr<RunningServer> server_;
};

TEST_F(ScoreServerTest, GameFormIsStoredOnceAndListedEscaped) {
    // The name holds the characters that HTML must escape, and the five variant numbers differ
    // enough to reveal swapped fields; they return in the query below as 2, 0, 1, 3, 2.
    HighscoreEntry entry = makeEntry("<script>&", 4711, {2, 0, 1, 3, 2});
    // The address is sent and stored, but must appear neither on the pages nor in the JSON.
    writeText(entry.email, "player@example.org");
    httplib::Client client = server_->client();

    Answer first = post(client, gameForm(entry));
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "ok: score saved\n");
    // The game retries nothing itself, but a player may press upload again.
    Answer retry = post(client, gameForm(entry));
    EXPECT_EQ(retry.status, 200);
    EXPECT_EQ(retry.body, "ok: score was already saved\n");
    EXPECT_EQ(stored(), 1u);

    auto list = server_->store().variantList(variantOf(entry), 0);
    ASSERT_TRUE(list && list->size() == 1);
    // Comparing the descriptions checks the stored entry as a whole, so the name must be stored
    // raw and escaped only on output.
    EXPECT_EQ(describe(list->front()), describe(entry));

    std::string variant = "?game_style=2&game_length=0&tile_style=1&pwidth=3&pheight=2";
    // Once for the single variant and once for the list of all of them, since both have to escape
    // the name and hide the address.
    for (std::string path :
         {"/games/mossbrick/highscores" + variant, std::string("/games/mossbrick/highscores")}) {
        Answer page = get(client, path);
        EXPECT_EQ(page.status, 200) << path;
        EXPECT_NE(page.body.find("<td>&lt;script&gt;&amp;</td>"), std::string::npos) << page.body;
        EXPECT_NE(page.body.find("03.07.2004 09:05"), std::string::npos);
        EXPECT_NE(page.body.find("short tintrow with normal tiles"), std::string::npos);
        EXPECT_EQ(page.body.find("<script>"), std::string::npos);
        EXPECT_EQ(page.body.find("player@example.org"), std::string::npos);
    }
    Answer json = get(client, "/games/mossbrick/highscores.json" + variant);
    EXPECT_EQ(json.status, 200);
    EXPECT_NE(
        json.body.find("\"name\":\"\\u003cscript\\u003e\\u0026\",\"score\":4711,\"year\":2004,"
                       "\"month\":7,\"day\":3,\"hour\":9,\"minute\":5"),
        std::string::npos)
        << json.body;
    EXPECT_EQ(json.body.find("player@example.org"), std::string::npos);
}

// One way to spoil a valid form, with the exact answer expected. The change is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct BadUpload {
    const char* what;
    void (*change)(httplib::MultipartFormDataItems&);
    int status;
    const char* reason;
};

httplib::MultipartFormData& field(httplib::MultipartFormDataItems& form, std::string_view name) {
    for (auto& item : form) {
        if (item.name == name) return item;
    }
    // A misspelt name in the table fails loudly here instead of leaving the form unchanged.
    throw std::logic_error("no field " + std::string(name));
}

// Several cases go just one step past a limit: 20 bytes where 19 fit, 150 where 149 fit,
// 2147483648 after the largest int32, index 3 in 0..2. Apart from the case that alters "mc", the
// check number is not updated after a change. A bad score such as "12a" still gets the field's own
// reason, so fields are checked before the check number.
const BadUpload kBadUploads[] = {
    {"missing field", [](auto& f) { std::erase_if(f, [](auto& i) { return i.name == "email"; }); },
     400, "refused: missing field \"email\"\n"},
    {"over-long name", [](auto& f) { field(f, "name").content = std::string(20, 'n'); }, 400,
     "refused: field \"name\" is longer than 19 bytes\n"},
    {"over-long link", [](auto& f) { field(f, "link").content = std::string(150, 'l'); }, 400,
     "refused: field \"link\" is longer than 149 bytes\n"},
    {"not a number", [](auto& f) { field(f, "score").content = "12a"; }, 400,
     "refused: field \"score\" is not a decimal number\n"},
    {"plus sign", [](auto& f) { field(f, "hour").content = "+9"; }, 400,
     "refused: field \"hour\" is not a decimal number\n"},
    {"beyond int32", [](auto& f) { field(f, "score").content = "2147483648"; }, 400,
     "refused: field \"score\" is outside -2147483648..2147483647\n"},
    {"index out of range", [](auto& f) { field(f, "tile_style").content = "3"; }, 400,
     "refused: field \"tile_style\" is outside 0..2\n"},
    {"month zero", [](auto& f) { field(f, "month").content = "0"; }, 400,
     "refused: field \"month\" is outside 1..12\n"},
    {"minus zero", [](auto& f) { field(f, "minute").content = "-0"; }, 400,
     "refused: field \"minute\" is not a decimal number\n"},
    {"leading zero", [](auto& f) { field(f, "day").content = "03"; }, 400,
     "refused: field \"day\" is not a decimal number\n"},
    {"31 February",
     [](auto& f) {
         // Month 2 and day 31 are each plausible alone; only the two together are wrong, so the
         // refusal must come from a calendar check.
         field(f, "month").content = "2";
         field(f, "day").content = "31";
     },
     400, "refused: field \"day\" is not a day of that month\n"},
    {"29 February 2003",
     [](auto& f) {
         // The year is set as well because 2004, the year of the test entry, has a 29 February and
         // 2003 has none.
         field(f, "year").content = "2003";
         field(f, "month").content = "2";
         field(f, "day").content = "29";
     },
     400, "refused: field \"day\" is not a day of that month\n"},
    {"31 April",
     [](auto& f) {
         // April has 30 days, so this is the first day past its end.
         field(f, "month").content = "4";
         field(f, "day").content = "31";
     },
     400, "refused: field \"day\" is not a day of that month\n"},
    {"wrong check number",
     [](auto& f) {
         // Flipping the lowest bit gives a neighbouring number, 6 becoming 7 and 7 becoming 6. The
         // field stays a valid decimal, so only the comparison can refuse it.
         field(f, "mc").content = std::to_string(std::stoi(field(f, "mc").content) ^ 1);
     },
     400, "refused: check number does not match\n"},
    {"score changed after signing", [](auto& f) { field(f, "score").content = "999999"; }, 400,
     "refused: check number does not match\n"},
    {"not UTF-8", [](auto& f) { field(f, "name").content = "caf\xe9"; }, 400,
     "refused: field \"name\" is not valid UTF-8 text\n"},
    {"over-long UTF-8 form", [](auto& f) { field(f, "avatar").content = "\xc0\xaf"; }, 400,
     "refused: field \"avatar\" is not valid UTF-8 text\n"},
    {"NUL inside", [](auto& f) { field(f, "email").content = std::string("a\0b", 3); }, 400,
     "refused: field \"email\" is not valid UTF-8 text\n"},
    {"unknown version", [](auto& f) { field(f, "version").content = "0.7"; }, 400,
     "refused: unknown game version\n"},
    {"field twice",
     [](auto& f) {
         // The second value is valid by itself; the refusal is for the repetition, so neither of
         // the two is silently preferred.
         f.push_back({"score", "1", "", ""});
     },
     400, "refused: field \"score\" sent more than once\n"},
    {"unknown field",
     [](auto& f) {
         // The tab comes back as "?" in the answer: control characters in a name are not echoed.
         f.push_back({"admin\t", "1", "", ""});
     },
     400, "refused: unknown field \"admin?\"\n"},
    {"a file part", [](auto& f) { field(f, "avatar").filename = "a.png"; }, 400,
     "refused: field \"avatar\" is a file\n"},
    {"over-size body",
     [](auto& f) {
         // The padding alone is above 16384 bytes. The answer is about the size and not about the
         // unknown field "padding".
         f.push_back({"padding", std::string(17000, 'x'), "", ""});
     },
     413, "refused: upload larger than 16384 bytes\n"},
};

TEST_F(ScoreServerTest, BadUploadsAreRefusedWithTheirReasonAndStoreNothing) {
    httplib::Client client = server_->client();
    // A name with a letter beyond ASCII shows that valid UTF-8 is accepted, in contrast to the
    // broken sequences in the table.
    HighscoreEntry entry = makeEntry("Zoë", 1234);
    for (const BadUpload& bad : kBadUploads) {
        // Each case starts from a fresh form, so no change carries over into the next.
        httplib::MultipartFormDataItems form = gameForm(entry);
        bad.change(form);
        Answer answer = post(client, form);
        EXPECT_EQ(answer.status, bad.status) << bad.what;
        EXPECT_EQ(answer.body, bad.reason) << bad.what;
    }
    // The upload path takes multipart forms; the same request with a URL-encoded body must be
    // refused too.
    httplib::Result urlEncoded = client.Post(std::string(kUploadPath).c_str(), "name=x",
                                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(urlEncoded);
    EXPECT_EQ(urlEncoded->status, 400);
    // Counted before the honest upload below, which does store an entry.
    EXPECT_EQ(stored(), 0u);
    // The untouched form still passes, so each refusal above was its change's.
    EXPECT_EQ(post(client, gameForm(entry)).status, 200);
}

TEST_F(ScoreServerTest, PagesAndHealthAnswerWithLimitsAndRefuseBadQueries) {
    httplib::Client client = server_->client();
    // Stores p0 to p11 with scores 0 to 110 in one variant. With the single entry of another
    // variant that makes 13, the number the later checks rely on.
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(post(client, gameForm(makeEntry("p" + std::to_string(i), i * 10))).status, 200);
    }
    ASSERT_EQ(post(client, gameForm(makeEntry("other", 5, {0, 0, 0, 0, 0}))).status, 200);

    // Counts table rows that begin with a data cell, so heading rows, which begin with <th, are
    // left out.
    auto rows = [](const std::string& body) {
        std::size_t count = 0;
        for (std::size_t at = body.find("<tr>\n<td"); at != std::string::npos;
             at = body.find("<tr>\n<td", at + 1)) {
            ++count;
        }
        return count;
    };
    std::string variant = "game_style=1&game_length=1&tile_style=1&pwidth=1&pheight=1";
    // Of the 12 entries in the variant the first request shows 10 and "all" shows 12. Without a
    // variant both lists appear, 12 + 1 = 13 rows.
    EXPECT_EQ(rows(get(client, "/games/mossbrick/highscores?rows=10&" + variant).body), 10u);
    EXPECT_EQ(rows(get(client, "/games/mossbrick/highscores?rows=all&" + variant).body), 12u);
    EXPECT_EQ(rows(get(client, "/games/mossbrick/highscores").body), 13u);
    // The limit applies to each variant's list and not to the whole page: one row from each of two
    // variants.
    EXPECT_EQ(rows(get(client, "/games/mossbrick/highscores?rows=1").body), 2u);
    Answer best = get(client, "/games/mossbrick/highscores?rows=1&" + variant);
    // p11 has the highest score, 110, so a limit must keep the top of the list and not the entries
    // stored first.
    EXPECT_NE(best.body.find("<td>p11</td>"), std::string::npos) << best.body;
    // A variant without entries still shows its heading.
    Answer empty = get(
        client,
        "/games/mossbrick/highscores?game_style=3&game_length=3&tile_style=0&pwidth=0&pheight=0");
    EXPECT_EQ(empty.status, 200);
    EXPECT_NE(empty.body.find("<th colspan=\"5\"> "), std::string::npos) << empty.body;
    // With at most two places per list, a third place must not occur anywhere in the JSON.
    EXPECT_EQ(get(client, "/games/mossbrick/highscores.json?rows=2").body.find("\"place\":3"),
              std::string::npos);

    // A variant has to be given completely and within its ranges: game_style alone lacks
    // game_length, and pwidth 4 is one past 0..3. Bad values are refused rather than replaced by
    // defaults.
    const std::pair<std::string, std::string> badQueries[] = {
        {"?rows=0", "refused: parameter \"rows\" is neither 1..1000 nor \"all\"\n"},
        {"?rows=ten", "refused: parameter \"rows\" is neither 1..1000 nor \"all\"\n"},
        {"?game_style=1", "refused: missing parameter \"game_length\"\n"},
        {"?game_style=1&game_length=1&tile_style=1&pwidth=4&pheight=1",
         "refused: field \"pwidth\" is outside 0..3\n"},
    };
    for (const auto& [query, reason] : badQueries) {
        // The page and the JSON must refuse a query with the same words.
        for (std::string path :
             {"/games/mossbrick/highscores", "/games/mossbrick/highscores.json"}) {
            Answer answer = get(client, path + query);
            EXPECT_EQ(answer.status, 400) << path << query;
            EXPECT_EQ(answer.body, reason) << path << query;
        }
    }
    Answer health = get(client, "/healthz");
    EXPECT_EQ(health.status, 200);
    // The count covers both variants, and the refused queries have not changed it.
    EXPECT_EQ(health.body, "ok: 13 entries\n");
    EXPECT_EQ(get(client, "/games/mossbrick/other").status, 404);
}

TEST_F(ScoreServerTest, UploadsPerAddressAreLimited) {
    ServerSettings settings = testSettings();
    settings.uploadsPerMinute = 3;
    // Replaces the server from SetUp(), whose settings have no upload limit.
    start(settings);
    httplib::Client client = server_->client();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(post(client, gameForm(makeEntry("r" + std::to_string(i), i))).status, 200);
    // The fourth upload within the minute is over the limit of 3. Its entry is valid and new, so
    // only the limit can refuse it.
    Answer refused = post(client, gameForm(makeEntry("r3", 3)));
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body, "refused: too many uploads from this address, try again later\n");
    EXPECT_EQ(stored(), 3u);
    // Reading the lists is not limited.
    EXPECT_EQ(get(client, "/games/mossbrick/highscores").status, 200);
}

// Each address may upload once a minute here, so a second upload answered with 429 shows which
// address the server counted it for.
TEST_F(ScoreServerTest, BehindATrustedProxyTheForwardedAddressIsLimited) {
    ServerSettings settings = testSettings();
    settings.uploadsPerMinute = 1;
    settings.trustedProxies = {"127.0.0.1"};
    start(settings);
    // Posts as a proxy on 127.0.0.1 does, or from another client machine
    // (127.0.0.2) that sends the header itself.
    auto upload = [&](const std::string& name, const std::string& forwarded,
                      const char* from = nullptr) {
        httplib::Client client = server_->client();
        // Binds the client's end to another loopback address, which the server then sees as the
        // peer.
        if (from) client.set_interface(from);
        httplib::Headers headers = {{"X-Forwarded-For", forwarded}};
        httplib::Result result =
            client.Post(std::string(kUploadPath).c_str(), headers, gameForm(makeEntry(name, 1)));
        // No answer at all becomes -1, which matches none of the expected codes.
        return result ? result->status : -1;
    };
    // The names all differ, so no upload is taken for a repeat of an earlier one.
    EXPECT_EQ(upload("a1", "198.51.100.7"), 200);
    EXPECT_EQ(upload("a2", "198.51.100.7"), 429) << "the same player through the proxy";
    EXPECT_EQ(upload("b1", "198.51.100.8"), 200) << "another player through the proxy";
    // Whatever a player writes into the header before the proxy appends
    // the address it saw does not count.
    EXPECT_EQ(upload("a3", "203.0.113.1, 198.51.100.7"), 429);
    // The last address in the header counts. Above, the entry ending in 100.7 has used its one
    // upload, so the prefix does not help; here 100.9 is new and passes.
    EXPECT_EQ(upload("c1", "203.0.113.2, 198.51.100.9"), 200);
    // Nobody else's header is believed: 127.0.0.2 is limited as itself.
    EXPECT_EQ(upload("d1", "192.0.2.1", "127.0.0.2"), 200);
    EXPECT_EQ(upload("d2", "192.0.2.2", "127.0.0.2"), 429);
    // a1, b1, c1 and d1 were stored; the three refused uploads left nothing behind.
    EXPECT_EQ(stored(), 4u);
}

TEST_F(ScoreServerTest, AnswersCarryTheHeadersBrowsersAndClientsExpect) {
    httplib::Client client = server_->client();
    // Includes an unknown path, since an error answer needs these headers as much as a page does.
    for (std::string path : {"/games/mossbrick/highscores", "/games/mossbrick/highscores.json",
                             "/healthz", "/games/mossbrick/other"}) {
        httplib::Result result = client.Get(path.c_str());
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->get_header_value("X-Content-Type-Options"), "nosniff") << path;
        EXPECT_EQ(result->get_header_value("Referrer-Policy"), "no-referrer") << path;
        // Compared as a whole string, so loosening any one part of the policy fails the test.
        EXPECT_EQ(result->get_header_value("Content-Security-Policy"),
                  "default-src 'none'; frame-ancestors 'none'; base-uri 'none'; form-action "
                  "'none'")
            << path;
    }
    // The charset is part of the expected value, as names may hold letters beyond ASCII.
    EXPECT_EQ(client.Get("/games/mossbrick/highscores.json")->get_header_value("Content-Type"),
              "application/json; charset=utf-8");
    EXPECT_EQ(client.Get("/games/mossbrick/highscores")->get_header_value("Content-Type"),
              "text/html; charset=utf-8");
}

TEST_F(ScoreServerTest, ListsAreTaggedAndAStoredUploadShowsAtOnce) {
    httplib::Client client = server_->client();
    ASSERT_EQ(post(client, gameForm(makeEntry("first", 10))).status, 200);
    // Each path fetches its own tag inside the loop, because the upload made for the first path
    // has already changed the list the second one shows.
    for (std::string path : {"/games/mossbrick/highscores", "/games/mossbrick/highscores.json"}) {
        httplib::Result first = client.Get(path.c_str());
        ASSERT_TRUE(first);
        std::string etag = first->get_header_value("ETag");
        ASSERT_FALSE(etag.empty()) << path;
        // Nothing was stored since the tag was given out, so the server may answer 304 without a
        // body.
        httplib::Result again = client.Get(path.c_str(), {{"If-None-Match", etag}});
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 304) << path;
        EXPECT_EQ(again->body, "") << path;
        EXPECT_EQ(again->get_header_value("ETag"), etag) << path;
        // The next view after an upload, from the cache or not, has it.
        std::string name = "after" + std::to_string(path.size());
        // The path lengths are 27 and 32, so the names are "after27" and "after32" and the second
        // upload is not taken for a repeat.
        ASSERT_EQ(post(client, gameForm(makeEntry(name, 20))).status, 200);
        // Sends the old tag once more. A 304 here would leave the client with a list that lacks
        // the new entry.
        httplib::Result changed = client.Get(path.c_str(), {{"If-None-Match", etag}});
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->status, 200) << path;
        EXPECT_NE(changed->get_header_value("ETag"), etag) << path;
        EXPECT_NE(changed->body.find(name), std::string::npos) << path;
    }
}

TEST_F(ScoreServerTest, MoreClientsThanWorkersAreAllServed) {
    ServerSettings settings = testSettings();
    // Far fewer workers than the 16 client threads, so connections have to wait for their turn
    // without being dropped.
    settings.workers = 2;
    start(settings);
    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < 16; ++c) {
        // The thread number is copied because the loop variable changes while the threads run. The
        // rest is shared by reference, which is why the counter is atomic.
        clients.emplace_back([&, c] {
            for (int i = 0; i < 5; ++i) {
                httplib::Client client = server_->client();  // a connection per upload
                std::string name = "w" + std::to_string(c) + "-" + std::to_string(i);
                if (post(client, gameForm(makeEntry(name, i))).status == 200) ++answered;
            }
        });
    }
    // Joining comes first: the totals are final only then, and the threads use local variables of
    // this test.
    for (std::thread& client : clients) client.join();
    // 16 threads with 5 uploads each make 80. The names differ, so the store must hold as many
    // entries as were answered with 200.
    EXPECT_EQ(answered, 80);
    EXPECT_EQ(stored(), 80u);
}

TEST_F(ScoreServerTest, ASecondServerOnTheSamePortIsRefused) {
    ServerSettings settings = testSettings();
    settings.port = server_->port();
    // Shares the running server's store, which outlives it, and takes over its port number. Only
    // the port is contested, and bind() must report that instead of succeeding beside the first
    // server.
    ScoreHttpServer second(server_->store(), settings);
    EXPECT_FALSE(second.bind());
}

TEST_F(ScoreServerTest, AClientThatStopsSendingItsHeadersIsCutOffAtTheirDeadline) {
    ServerSettings settings = testSettings();
    settings.headerTimeout = std::chrono::seconds(1);
    start(settings);
    // A plain socket is needed because an HTTP client would send its headers complete.
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server_->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The empty line that ends the headers is missing, so the server keeps waiting for more.
    std::string partial = "POST /games/mossbrick/savescore.php HTTP/1.1\r\nHost: x\r\n";
    ASSERT_EQ(send(sock, partial.data(), partial.size(), 0), static_cast<ssize_t>(partial.size()));
    // A guard for the test itself: if the server never closes, recv gives up after 10 seconds and
    // the check below fails instead of the test hanging.
    timeval wait{10, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    auto start = std::chrono::steady_clock::now();
    std::string received;
    char buffer[512];
    // Ends with 0 when the server closes the connection and with a negative value on a reset or
    // when the guard above expires.
    for (ssize_t got; (got = recv(sock, buffer, sizeof buffer, 0)) > 0;)
        received.append(buffer, got);
    // The header deadline is 1 second; the bound of 4 leaves room for a slow machine and stays
    // clear of the 10 second guard.
    auto waited = std::chrono::steady_clock::now() - start;
    close(sock);
    // The server may say why it gives up, but it must give up.
    EXPECT_LT(waited, std::chrono::seconds(4)) << "the connection was held past its time-out";
    // Closing without a word is accepted too; if there is an answer, it must be a 400.
    if (!received.empty()) {
        EXPECT_TRUE(received.starts_with("HTTP/1.1 400")) << received;
    }
}

}  // namespace
}  // namespace mossbrick::testing
