#pragma once
// Sample data that fills every social screen of a fresh local server: rival traders with the day's
// realised profits (so the rate and asset ranks, the stock tag rank and the event's vote counts have
// rows), their talk in the forum, and for each new player a mailbox of rewards and a few forum, deal and official notices. Only
// when the server's settings ask for it (a first start writes "sampleData": true into its configuration).

#include <string_view>

namespace server {

struct RequestContext;

// The rival traders (made once) and their sales of the current trading day (made once a day).
void EnsureSampleTraders(RequestContext& ctx);
// Their votes in the event of the given id (made once per event).
void EnsureSampleVotes(RequestContext& ctx, int eventId, int candidates);
// The traders' forum posts (with tags, comments and likes) and whom they follow (made once).
void EnsureSampleForum(RequestContext& ctx);
// Mail with rewards and notices of every kind for a player just created.
void SeedSamplePlayer(RequestContext& ctx, std::string_view player);

}  // namespace server
