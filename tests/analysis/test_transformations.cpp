// The descriptive and matrix transformations on the graph object's data
// set list: the rewritten lines, the image count, the messages and the
// mirror line, and the Apply button's loop.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "analysis/transformations.h"
#include "expr/real_format.h"
#include "expr/text_helpers.h"
#include "plot/fake_graph_host.h"
#include "plot/graph_window.h"

// Fault injection: while armed, the allocation numbered by the counter
// (0 = the next) throws, once.
static std::atomic<long> gAllocationsBeforeFailure{-1};

// While the counter is non-negative, each allocation takes one from it, and the allocation that
// finds it at 0 throws. For example, a counter of 2 lets two allocations through and fails the
// third. The counter then stays at -1, so nothing else throws. A request for zero bytes still gets
// a one-byte block, so the result is never null.
void* operator new(std::size_t size) {
    if (gAllocationsBeforeFailure.load() >= 0 && gAllocationsBeforeFailure.fetch_sub(1) == 0) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both delete forms go to free, matching the malloc in operator new above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace kurvo {
namespace {

using test::CanvasCall;
using test::FakeHost;

// Each test gets a graph window on a fake host, fully drawn once, so later checks can count the
// canvas calls added after that first picture.
struct TransformFixture : ::testing::Test {
    void SetUp() override {
        // Fixed so that parsed and formatted reals use the same point as the expected strings such
        // as "1.5,3".
        SetDecimalSeparator('.');
        graph = std::make_unique<TGraphWindow>(host);
        graph->Flags.FullRepaint = true;
        graph->Repaint();  // the picture, view -10..10 on 400x400
    }
    // Resets the image count to 1 with each load, so a single applied step must raise it to
    // exactly 2.
    void Load(std::vector<std::string> lines) {
        graph->DataSets.DataSetLines = std::move(lines);
        graph->DataSets.DataSetImageCount = 1;
    }
    const std::vector<std::string>& Lines() const { return graph->DataSets.DataSetLines; }
    FakeHost host;
    std::unique_ptr<TGraphWindow> graph;
};

// Each case loads a one-point first set and a second set holding "7,8", with '#' lines closing
// each set. For example, enlargement about (1,1) by 2 moves (2,3) to (1+2*1, 1+2*2) = (3,5). A
// stretch with y factor -1 sends y = 3 to 1-2 = -1.
TEST_F(TransformFixture, DescriptiveKindsMoveTheFirstSetOnly) {
    struct Case {
        uint8_t kind;
        std::vector<std::string> fields;  // in the order of the kind's fields
        std::string in, out;
    } cases[] = {
        {kEnlargement, {"1,1", "2"}, "2,3", "3,5"},
        {kStretch, {"1,1", "2", "-1"}, "2,3", "3,-1"},
        {kRotation, {"1,1", "p/2"}, "2,3", "-1,2"},  // p is 3.141592654
        {kReflectInLine, {"x"}, "1,2", "2,1"},
        {kReflectInLine, {"2x"}, "1,0", "-0.6,0.8"},
        {kReflectInLine, {"x-3"}, "0,0", "3,-3"},
        {kReflectInLine, {"3"}, "1,1", "1,5"},       // the horizontal line y = 3
        {kReflectInLine, {"-x+2"}, "0,0", "2,2"},    // m = -1, c = 2
        {kReflectInX, {"2"}, "1,5", "3,5"},
        {kTranslation, {"0.5", "-2"}, "1,5", "1.5,3"},
        {kTranslation, {"0", "0"}, "1,5", "1,5"},    // unchanged, still an image
    };
    for (const Case& c : cases) {
        Load({c.in, "#", "7,8", "#"});
        TDescriptiveTransformation t(*graph);
        t.TransformationKind = c.kind;
        const auto& f = c.fields;
        switch (c.kind) {
            case kRotation: t.RotationCentre = f[0], t.Angle = f[1]; break;
            case kEnlargement: t.ScaleCentre = f[0], t.ScaleX = f[1]; break;
            case kStretch: t.ScaleCentre = f[0], t.ScaleX = f[1], t.ScaleY = f[2]; break;
            case kReflectInLine: t.LineText = f[0]; break;
            case kReflectInX: t.XLine = f[0]; break;
            // Only translation cases reach the default branch.
            default: t.ShiftX = f[0], t.ShiftY = f[1]; break;
        }
        // A case's fields must pass CheckFields before ApplyOnce is tried, so a bad table entry
        // fails here and not as a wrong point.
        ASSERT_TRUE(t.CheckFields()) << c.in;
        ASSERT_EQ(t.ApplyOnce(), ApplyResult::Applied) << c.kind << " " << f[0];
        // The point is read back as reals and compared within 1e-9, not as text, because a
        // rotation can leave a tiny remainder where the exact answer is 0.
        const long double x = ParseReal(BeforeComma(Lines()[0])), y = ParseReal(AfterComma(Lines()[0]));
        EXPECT_NEAR(double(x), double(ParseReal(BeforeComma(c.out))), 1e-9) << c.kind << " " << f[0];
        EXPECT_NEAR(double(y), double(ParseReal(AfterComma(c.out))), 1e-9) << c.kind << " " << f[0];
        // The second set must come out untouched.
        EXPECT_EQ(Lines()[2], "7,8");
        // Even the zero translation counts as a new image, taking the count from 1 to 2.
        EXPECT_EQ(graph->DataSets.DataSetImageCount, 2);
        EXPECT_TRUE(graph->DataSets.DataSetTransformed);
    }
}

// In degree mode, (1,0) turned 90 degrees about the origin gives a y that formats as exactly "1".
// The x is a tiny non-zero value written in exponent form, not rounded to 0.
TEST_F(TransformFixture, QuarterTurnInDegreesLeavesATinyX) {
    graph->Settings.Degrees = true;
    Load({"1,0", "#"});
    TDescriptiveTransformation t(*graph);
    t.RotationCentre = "0,0";
    t.Angle = "90";
    ASSERT_EQ(t.ApplyOnce(), ApplyResult::Applied);
    const std::string x = BeforeComma(Lines()[0]);
    EXPECT_NE(x.find("E-"), std::string::npos) << x;
    EXPECT_EQ(AfterComma(Lines()[0]), "1");
}

// Every failure must leave the lines and the image count as loaded. A Failed result reports one
// error, and a Refused one (automatic y-scaling) reports only the information message.
TEST_F(TransformFixture, FailuresChangeNothing) {
    struct Case {
        std::vector<std::string> lines;
        std::string centre;
        bool autoY;
        ApplyResult result;
    } cases[] = {
        {{"1,2", "a,4", "#"}, "0,0", false, ApplyResult::Failed},  // a bad point after a good one
        {{"1,2", "#"}, "0;0", false, ApplyResult::Failed},         // centre not a number pair
        {{"1,2", "#"}, "0,0", true, ApplyResult::Refused},         // automatic y-scaling
    };
    for (const Case& c : cases) {
        Load(c.lines);
        // Both message lists are cleared so that each case's message count starts at zero.
        host.informations.clear();
        host.errors.clear();
        graph->Settings.AutoYScale = c.autoY;
        TDescriptiveTransformation t(*graph);
        t.TransformationKind = kEnlargement;
        t.ScaleCentre = c.centre;
        t.ScaleX = "2";
        EXPECT_EQ(t.ApplyOnce(), c.result);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(graph->DataSets.DataSetImageCount, 1);
        if (c.autoY) {
            EXPECT_EQ(host.informations, std::vector<std::string>{kAutoScalingMessage});
        } else {
            EXPECT_EQ(host.errors.size(), 1u);
        }
    }
    // An empty first set is not changed but still counts an image.
    graph->Settings.AutoYScale = false;
    // The first set is empty, so the '#' comes first. The matrix step with its initial fields
    // still reports Applied and raises the count to 2, and the second set keeps "1,2".
    Load({"#", "1,2", "#"});
    TMatrixTransformation m(*graph);
    EXPECT_EQ(m.ApplyOnce(), ApplyResult::Applied);
    EXPECT_EQ(Lines()[1], "1,2");
    EXPECT_EQ(graph->DataSets.DataSetImageCount, 2);
}

// The outer loop arms a failure at allocation 0, 1, 2, ... of the run. It stops at the first
// position that the run never reaches.
TEST_F(TransformFixture, AStepWithoutMemoryStopsTheRunWithOneMessageAndAWholeSet) {
    // Whichever allocation of a three-step run fails, the run stops with one
    // message, and every point has moved the same number of whole steps.
    bool failedSomewhere = false;
    for (long failAt = 0;; ++failAt) {
        std::vector<std::string> lines;
        for (int i = 0; i < 40; ++i) lines.push_back(std::to_string(i) + ".25,0");
        Load(lines);
        host.errors.clear();
        TDescriptiveTransformation t(*graph);
        t.TransformationKind = kTranslation;
        // A translation by (1,1): after k whole steps, point i is (i.25+k, k). So the first
        // point's y tells how many steps ran.
        t.ShiftX = t.ShiftY = "1";
        t.Loop.Continuous = true;
        // In continuous mode the press starts a run. Run then applies a step and asks the pump
        // whether to go on, and a pump false on its third call gives three steps.
        t.Loop.Press();
        int pumps = 0;
        bool ranAfterAFailure = false;
        // Armed only now, so allocations made while loading and building the transformation are
        // not counted.
        gAllocationsBeforeFailure = failAt;
        t.Loop.Run(
            [&] {
                // Becomes true if a step is called after an error message already exists. The
                // check below requires that the run stops at the first failure.
                ranAfterAFailure = ranAfterAFailure || !host.errors.empty();
                return t.ApplyOnce();
            },
            [&] { return ++pumps < 3; });
        // exchange both disarms the failure and reads what was left. A value of -1 means the throw
        // happened. A value still at 0 or above means the run made fewer allocations than
        // failAt+1, which ends the search.
        const bool failed = gAllocationsBeforeFailure.exchange(-1) < 0;
        if (!failed) break;  // past the run's last allocation
        failedSomewhere = true;
        ASSERT_FALSE(ranAfterAFailure) << failAt;
        ASSERT_EQ(host.errors.size(), 1u) << failAt;
        // Out of memory in the step itself, or in drawing its picture.
        EXPECT_TRUE(host.errors[0] == kTransformationOutOfMemory ||
                    host.errors[0] == "Not enough memory to finish the picture.")
            << failAt << ": " << host.errors[0];
        // Every line must equal (i + 0.25 + y, y), with y taken from the first point. This shows
        // that no point is left a step behind the others after a failure.
        const std::string y = AfterComma(Lines()[0]);
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(Lines()[size_t(i)], FormatReal(i + 0.25 + std::stod(y)) + "," + y) << failAt;
    }
    // Guards against a search that broke off at once without ever injecting a failure.
    EXPECT_TRUE(failedSomewhere);
}

// Constant a is 2, so the matrix is [[-1,2],[0,0.5]]. Then (1,2) gives (-1+4, 0+1) = (3,1), and
// (3,-1) gives (-3-2, -0.5) = (-5,-0.5).
TEST_F(TransformFixture, MatrixFieldsAreFormulas) {
    graph->Settings.Constants[0] = 2;  // a
    Load({"1,2", "3,-1", "#"});
    TMatrixTransformation m(*graph);
    m.A = "cos(p)";
    m.B = "a";
    m.C = "0";
    m.D = "1/a";
    ASSERT_EQ(m.ApplyOnce(), ApplyResult::Applied);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"3,1", "-5,-0.5", "#"}));
    // An unbalanced "(" does not compile, so the step fails and the count stays at the 2 left by
    // the first step.
    m.D = "(";
    EXPECT_EQ(m.ApplyOnce(), ApplyResult::Failed);
    EXPECT_EQ(graph->DataSets.DataSetImageCount, 2);
}

// The view is -10..10 on 400 pixels, so one unit is 20 pixels. The line y=5 lands on row (10-5)*20
// = 100, x=-5 lands on column (-5+10)*20 = 100, and y=x runs corner to corner.
TEST_F(TransformFixture, ReflectionsDrawTheirMirrorLineDottedRed) {
    struct Case {
        uint8_t kind;
        std::string text;
        std::vector<int> line;  // x1, y1 -> x2, y2 in pixels
    } cases[] = {
        {kReflectInLine, "x", {0, 400, 400, 0}},
        {kReflectInLine, "5", {0, 100, 400, 100}},
        {kReflectInX, "-5", {100, 400, 100, 0}},
    };
    for (const Case& c : cases) {
        Load({"1,2", "#"});
        // Only calls added after this point are inspected, so lines from the picture drawn in
        // SetUp are ignored.
        const size_t before = host.picture().calls.size();
        TDescriptiveTransformation t(*graph);
        t.TransformationKind = c.kind;
        // Both fields get the same text, and the kind decides which one the step reads.
        t.LineText = t.XLine = c.text;
        ASSERT_EQ(t.ApplyOnce(), ApplyResult::Applied);
        const auto& calls = host.picture().calls;
        std::vector<CanvasCall> red;
        for (size_t i = before; i < calls.size(); ++i)
            if (calls[i].kind == CanvasCall::Line && calls[i].colour == 255) red.push_back(calls[i]);
        ASSERT_EQ(red.size(), 1u) << c.text;
        EXPECT_EQ(red[0].style, PenStyle::Dot);
        EXPECT_EQ(red[0].brush, graph->Settings.BackgroundColour);
        EXPECT_EQ(std::vector<int>({red[0].x1, red[0].y1, red[0].x2, red[0].y2}), c.line) << c.text;
    }
}

// A non-continuous press runs one step. A continuous run applies, then pumps, until the pump
// returns false, so applied goes from 1 to 4. After the run ends by itself, presses still
// alternate between "Stop" and "Apply".
TEST(ApplyLoop, PressesAndRuns) {
    ApplyLoop loop;
    int applied = 0;
    auto once = [&] { return ++applied, ApplyResult::Applied; };
    EXPECT_STREQ(loop.Press(), "Apply");
    loop.Run(once, [] { return true; });
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(loop.Running);

    loop.Continuous = true;
    EXPECT_STREQ(loop.Press(), "Stop");
    int pumps = 0;
    // The third pump stands for the second press arriving.
    loop.Run(once, [&] { return ++pumps < 3; });
    EXPECT_EQ(applied, 4);
    EXPECT_FALSE(loop.Running);
    EXPECT_STREQ(loop.Press(), "Stop");
    EXPECT_STREQ(loop.Press(), "Apply");

    // A refused application ends a continuous run.
    loop.Press();
    // With the pump always true, only the Refused result can end this run.
    loop.Run([] { return ApplyResult::Refused; }, [] { return true; });
    EXPECT_FALSE(loop.Running);
}

// With only the centres and ScaleX filled, kinds 1 and 5 pass. The loop leaves kind 5 set, and
// clearing ShiftY then makes it fail, so kind 5 reads ShiftY and its initial value passes.
TEST(DescriptiveFields, EachKindNeedsItsOwnFields) {
    test::FakeHost host;
    TGraphWindow graph(host);
    TDescriptiveTransformation t(graph);
    t.RotationCentre = "0,0";
    t.ScaleCentre = "0,0";
    t.ScaleX = "2";
    const bool expected[] = {false, true, false, false, false, true};
    for (uint8_t kind = 0; kind < 6; ++kind) {
        t.TransformationKind = kind;
        EXPECT_EQ(t.CheckFields(), expected[kind]) << int(kind);
    }
    t.ShiftY.clear();
    EXPECT_FALSE(t.CheckFields());
}

}  // namespace
}  // namespace kurvo
