/*
 * Drives the forum requests through the server fixture and judges them by the replies alone. The
 * API tests create their players first, change something through one request and then read it back
 * through another, often as a different player, so that counts and states are seen from both
 * sides. Calls that must succeed go through one checking helper. Refused calls go in tables of raw
 * requests, which tell a 200 whose status text is "fail" from a plain 400. The last test fetches
 * the HTML pages instead of calling the API.
 */
#include <cmath>
#include <string>
#include <vector>

#include "server/server_fixture.h"

namespace servertest {
namespace {

class Forum : public ServerTest {
protected:
    // Returns the data part of a reply that has to succeed. The checks are EXPECT because gtest's
    // ASSERT macros need a function returning void, so after a failure the caller still goes on
    // with whatever data() holds. Each message carries the request's name and body to tell which
    // of several calls failed.
    Json Ok(const std::string& api, const Json& body, const std::string& token) {
        Result r = Call(api, body, token);
        EXPECT_EQ(r.status, 200) << api << " " << r.body;
        EXPECT_EQ(r.status_text(), "success") << api << " " << r.body;
        return r.data();
    }
};

TEST_F(Forum, APostWithTagsIsStoredAndListedEverywhereItBelongs) {
    const std::string alice = NewPlayer("m1", "key-1");
    const std::string bob = NewPlayer("m2", "key-2");
    // The outer spaces and the repeated 2330 are deliberate: the checks below expect the text
    // trimmed at both ends with its inner spaces kept, and three sent tags to come back as two,
    // 2330 still first.
    const Json made = Ok("forum/post", Json{{"content", "  台積電要噴了 <b>!</b>  "}, {"tags", {"2330", "2330", "2303"}}}, alice);
    const std::string sn = made["sn"].get<std::string>();

    const Json latest = Ok("forum/list", Json{{"mode", "latest"}}, bob);
    // ASSERT rather than EXPECT, as element 0 is read next and must exist.
    ASSERT_EQ(latest["posts"].size(), 1u);
    const Json& post = latest["posts"][0];
    EXPECT_EQ(post["sn"], sn);
    EXPECT_EQ(post["user"], "m1");
    EXPECT_EQ(post["content"], "台積電要噴了 <b>!</b>");  // stored as written; the pages show it as text
    ASSERT_EQ(post["tags"].size(), 2u);
    EXPECT_EQ(post["tags"][0]["tag"], "2330");
    EXPECT_EQ(post["tags"][0]["tagName"], "台積電");

    const Json tagged = Ok("forum/list", Json{{"mode", "tag"}, {"value", "2303"}}, bob);
    EXPECT_EQ(tagged["posts"].size(), 1u);
    // 2454 is a tag this post lacks, which shows that the tag filter leaves posts out and does not
    // simply return everything.
    EXPECT_EQ(Ok("forum/list", Json{{"mode", "tag"}, {"value", "2454"}}, bob)["posts"].size(), 0u);
    const Json page = Ok("forum/list", Json{{"mode", "user"}, {"value", "m1"}}, bob);
    EXPECT_EQ(page["post_num"], 1);
    // One character from the middle of the text is enough for a match.
    EXPECT_EQ(Ok("forum/list", Json{{"mode", "search"}, {"value", "噴"}}, bob)["posts"].size(), 1u);
    // The search text is matched as it is: "%" is no wildcard.
    EXPECT_EQ(Ok("forum/list", Json{{"mode", "search"}, {"value", "%"}}, bob)["posts"].size(), 0u);
}

TEST_F(Forum, CommentsLikesAndFavouritesCountPerPlayerAndTellTheAuthor) {
    const std::string alice = NewPlayer("m1", "key-1");
    const std::string bob = NewPlayer("m2", "key-2");
    const std::string sn = Ok("forum/post", Json{{"content", "今天加碼"}, {"tags", Json::array()}}, alice)["sn"];

    EXPECT_EQ(Ok("forum/comment", Json{{"sn", sn}, {"content", "跟了"}}, bob)["comment_num"], 1);
    EXPECT_EQ(Ok("forum/like", Json{{"sn", sn}, {"on", true}}, bob)["num"], 1);
    // "on" sets a state and does not toggle it, so a repeated request must neither add a second
    // like nor take the first away.
    EXPECT_EQ(Ok("forum/like", Json{{"sn", sn}, {"on", true}}, bob)["num"], 1);  // twice is once
    // An author may like their own post: bob's like and alice's make 2. Once bob takes his back
    // further down, 1 is left.
    EXPECT_EQ(Ok("forum/like", Json{{"sn", sn}, {"on", true}}, alice)["num"], 2);
    EXPECT_EQ(Ok("forum/fav", Json{{"sn", sn}, {"on", true}}, bob)["type"], 1);

    const Json got = Ok("forum/get", Json{{"sn", sn}}, bob);
    // like_type and fav_type describe the player who asks, here bob, while comment_num belongs to
    // the post.
    EXPECT_EQ(got["post"]["like_type"], 1);
    EXPECT_EQ(got["post"]["fav_type"], 1);
    EXPECT_EQ(got["post"]["comment_num"], 1);
    ASSERT_EQ(got["comments"].size(), 1u);
    EXPECT_EQ(got["comments"][0]["content"], "跟了");
    EXPECT_EQ(Ok("forum/list", Json{{"mode", "fav"}}, bob)["posts"].size(), 1u);
    EXPECT_EQ(Ok("forum/like", Json{{"sn", sn}, {"on", false}}, bob)["num"], 1);

    // Bob commented, liked twice, marked a favourite and took the like back, and alice liked her
    // own post, yet exactly one notice must reach alice. Its guide_prm carries the sn of the post
    // it is about.
    const Json notices = Ok("sysmail/receiveMails", Json{{"type", "2"}}, alice)["NOTIFY_FORUM"];
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["guide_prm"]["sn"], sn);
}

TEST_F(Forum, BadRequestsAreRefusedAndChangeNothing) {
    const std::string alice = NewPlayer("m1", "key-1");
    struct Case {
        const char* api;
        Json body;
        // Two kinds of refusal are told apart: a request the server understands but turns down,
        // and one it rejects as malformed or as naming something unknown.
        bool refusal;  // HTTP 200 "fail" rather than an error status
    };
    // Blank text, 2001 characters and six tags on one post are turned down with "fail". An unknown
    // tag, a missing tags field, a comment on a post that does not exist, an sn that is no plain
    // number and an unknown mode give 400.
    const std::vector<Case> cases = {
        {"forum/post", Json{{"content", "   "}, {"tags", Json::array()}}, true},
        {"forum/post", Json{{"content", std::string(2001, 'x')}, {"tags", Json::array()}}, true},
        {"forum/post", Json{{"content", "x"}, {"tags", {"9999"}}}, false},
        {"forum/post", Json{{"content", "x"}, {"tags", {"2330", "2303", "2454", "3711", "2379", "3034"}}}, true},
        {"forum/post", Json{{"content", "x"}}, false},
        {"forum/comment", Json{{"sn", "77"}, {"content", "x"}}, false},
        {"forum/like", Json{{"sn", "1); DROP TABLE forum_posts; --"}, {"on", true}}, false},
        {"forum/list", Json{{"mode", "everything"}}, false},
    };
    for (const auto& c : cases) {
        // The token is a valid one, so a refusal comes from the body and not from the login.
        Result r = Call(c.api, c.body, alice);
        if (c.refusal) {
            EXPECT_EQ(r.status, 200) << c.api << " " << r.body;
            EXPECT_EQ(r.status_text(), "fail") << c.api;
        } else {
            EXPECT_EQ(r.status, 400) << c.api << " " << r.body;
        }
    }
    // The empty list proves that none of the refused posts was stored on the way, not even those
    // whose text alone was acceptable.
    EXPECT_EQ(Ok("forum/list", Json{{"mode", "latest"}}, alice)["posts"].size(), 0u);
    // Without a token even reading is refused, and with 401 rather than 400.
    EXPECT_EQ(Call("forum/list", Json{{"mode", "latest"}}, "").status, 401);
}

TEST_F(Forum, FollowingAndFansAreListedBothWaysWithTheAskersOwnState) {
    const std::string alice = NewPlayer("m1", "key-1");
    const std::string bob = NewPlayer("m2", "key-2");
    const std::string carol = NewPlayer("m3", "key-3");
    EXPECT_EQ(Ok("forum/follow", Json{{"user", "m2"}, {"on", true}}, alice)["fan_num"], 1);
    EXPECT_EQ(Ok("forum/follow", Json{{"user", "m2"}, {"on", true}}, alice)["fan_num"], 1);  // twice is once
    // The order of the follows matters below: alice follows bob before carol does, and follows
    // carol after bob, which fixes both lists sorted by latest first.
    EXPECT_EQ(Ok("forum/follow", Json{{"user", "m2"}, {"on", true}}, carol)["type"], 1);
    Ok("forum/follow", Json{{"user", "m3"}, {"on", true}}, alice);
    Ok("forum/post", Json{{"content", "存股心得"}, {"tags", Json::array()}}, bob);

    const Json fans = Ok("forum/people", Json{{"mode", "fans"}, {"user", "m2"}}, alice);
    ASSERT_EQ(fans["players"].size(), 2u);
    EXPECT_EQ(fans["players"][0]["user"], "m3");  // the latest first
    EXPECT_EQ(fans["players"][1]["user"], "m1");
    EXPECT_EQ(fans["players"][0]["follow_type"], 1);  // alice follows carol too
    // This entry is alice herself, whom she cannot follow, so her state towards it is 0.
    EXPECT_EQ(fans["players"][1]["follow_type"], 0);
    const Json following = Ok("forum/people", Json{{"mode", "following"}, {"user", "m1"}}, bob);
    ASSERT_EQ(following["players"].size(), 2u);
    // Alice followed m2 first and m3 later, so bob stands second, at index 1. His row shows his
    // one post and his two fans, alice and carol.
    EXPECT_EQ(following["players"][1]["user"], "m2");
    EXPECT_EQ(following["players"][1]["post_num"], 1);
    EXPECT_EQ(following["players"][1]["fan_num"], 2);

    const Json page = Ok("forum/list", Json{{"mode", "user"}, {"value", "m2"}}, alice);
    EXPECT_EQ(page["fan_num"], 2);
    EXPECT_EQ(page["follow_num"], 0);
    // Alice is asking, so follow_type is 1 because she follows bob; follow_num is 0 because bob
    // follows nobody.
    EXPECT_EQ(page["follow_type"], 1);
    EXPECT_EQ(Ok("forum/follow", Json{{"user", "m2"}, {"on", false}}, alice)["fan_num"], 1);
    EXPECT_EQ(Ok("forum/list", Json{{"mode", "user"}, {"value", "m2"}}, alice)["follow_type"], 0);
    // For a player that does not exist the fans list is empty and the request still succeeds,
    // unlike a follow of an unknown player, which gives 400.
    EXPECT_EQ(Ok("forum/people", Json{{"mode", "fans"}, {"user", "m9"}}, alice)["players"].size(), 0u);
}

TEST_F(Forum, AStocksConstituentListsAreItsCategoriesWithQuotesAndPostCounts) {
    const std::string alice = NewPlayer("m1", "key-1");
    Ok("forum/post", Json{{"content", "晶圓代工"}, {"tags", {"2330", "2303"}}}, alice);
    Ok("forum/post", Json{{"content", "護國神山"}, {"tags", {"2330"}}}, alice);

    const Json byTag = Ok("forum/constitute", Json{{"tag", "2330"}}, alice);
    EXPECT_EQ(byTag["tagName"], "台積電");
    ASSERT_GE(byTag["categories"].size(), 1u);
    // A reference into byTag, used down to the end of the test, so byTag has to stay alive and
    // unchanged until then.
    const Json& cat = byTag["categories"][0];
    bool found = false;
    for (const Json& s : cat["stocks"]) {
        EXPECT_GT(s["price"].get<double>(), 0) << s.dump();
        // The rate is a signed percentage, so its size is compared with the limit of 10 in either
        // direction.
        EXPECT_LE(std::abs(s["rate"].get<double>()), 10.0) << s.dump();
        if (s["tag"] == "2330") {
            found = true;
            EXPECT_EQ(s["tagName"], "台積電");
            // Both posts carry 2330 and only the first carries 2303, hence 2 here and 1 below.
            EXPECT_EQ(s["post_num"], 2);
        }
        // 2303 is checked only if the first category happens to contain it; 2330 must be there,
        // which the found flag makes certain.
        if (s["tag"] == "2303") {
            EXPECT_EQ(s["post_num"], 1);
        }
    }
    EXPECT_TRUE(found);

    // Asking by the category id from the first reply must give that same category alone, with the
    // same name and number of stocks.
    const Json byCat = Ok("forum/constitute", Json{{"cat", cat["cat"]}}, alice);
    ASSERT_EQ(byCat["categories"].size(), 1u);
    EXPECT_EQ(byCat["categories"][0]["name"], cat["name"]);
    EXPECT_EQ(byCat["categories"][0]["stocks"].size(), cat["stocks"].size());
}

TEST_F(Forum, BadFollowAndConstituentRequestsAreRefused) {
    const std::string alice = NewPlayer("m1", "key-1");
    struct Case {
        const char* api;
        Json body;
        bool refusal;
    };
    // Following oneself is the one case answered with "fail". Unknown or malformed users, missing
    // fields, unknown modes, and a constitute request with neither tag nor cat give 400.
    const std::vector<Case> cases = {
        {"forum/follow", Json{{"user", "m1"}, {"on", true}}, true},
        {"forum/follow", Json{{"user", "nobody"}, {"on", true}}, false},
        {"forum/follow", Json{{"user", "m1' OR 1=1 --"}, {"on", true}}, false},
        {"forum/follow", Json{{"user", "m1"}}, false},
        {"forum/people", Json{{"mode", "everyone"}, {"user", "m1"}}, false},
        {"forum/people", Json{{"mode", "fans"}}, false},
        {"forum/constitute", Json{{"tag", "9999"}}, false},
        {"forum/constitute", Json{{"cat", "../etc"}}, false},
        {"forum/constitute", Json::object(), false},
    };
    for (const auto& c : cases) {
        Result r = Call(c.api, c.body, alice);
        if (c.refusal) {
            EXPECT_EQ(r.status, 200) << c.api << " " << r.body;
            EXPECT_EQ(r.status_text(), "fail") << c.api;
        } else {
            EXPECT_EQ(r.status, 400) << c.api << " " << c.body.dump() << " " << r.body;
        }
    }
    // The follow without an "on" field and the follow of oneself must not have left an entry
    // behind.
    EXPECT_EQ(Ok("forum/people", Json{{"mode", "following"}, {"user", "m1"}}, alice)["players"].size(), 0u);
}

TEST_F(Forum, ThePagesAreServedWholeWithTheirSharedStyleAndScript) {
    for (const char* page : {"/static/forum/main.html", "/static/forum/comment.html", "/static/forum/board.html",
                             "/static/forum/follower.html", "/static/forum/fan.html", "/static/forum/constitute.html"}) {
        Result r = Get(page);
        ASSERT_EQ(r.status, 200) << page;
        // A marker of this kind left in the body would mean that the page went out without its
        // shared parts filled in. The two checks after it look for a piece of the script and of
        // the style in each page.
        EXPECT_EQ(r.body.find("<!--forum."), std::string::npos) << page;
        EXPECT_NE(r.body.find("messageHandlers.game"), std::string::npos) << page;
        EXPECT_NE(r.body.find("--background: #0F1420"), std::string::npos) << page;
    }
    // The shared script reaches the browser only inside the pages and has no address of its own.
    EXPECT_EQ(Get("/static/forum/forum.js").status, 404);
}

}  // namespace
}  // namespace servertest
