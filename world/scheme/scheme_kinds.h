#pragma once
// The routines of the ten scheme kinds, run by CScheme::Execute.

namespace nv7 {

class CForce;
class CPerson;

namespace schemes {

// The parties of a scheme being carried out: the actor A, the target T, the agent P, the town W
// (extra 1) and the third force X (extra 2, which may be none).
struct SSchemeParties {
    CForce& actor;
    CForce& target;
    CPerson* agent;
    int town;
    int third;
};

// Diplomacy (world/scheme/scheme_diplomacy.cpp).
void RunGoodwill(const SSchemeParties& s);
void RunAlliance(const SSchemeParties& s);
void RunBreakAlliance(const SSchemeParties& s);
void RunCeasefire(const SSchemeParties& s);
void RunDeclareWar(const SSchemeParties& s);
void RunIntimidate(const SSchemeParties& s);

// Underhand missions (world/scheme/scheme_intrigue.cpp).
void RunLureFleet(const SSchemeParties& s);
void RunForgeDocuments(const SSchemeParties& s);
void RunSlander(const SSchemeParties& s);
void RunBribe(const SSchemeParties& s);

}  // namespace schemes
}  // namespace nv7
