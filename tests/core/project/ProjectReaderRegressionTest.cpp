// Project files that once made the reader misbehave (found by
// fuzz/fuzz_project_reader.cpp; inputs in tests/data/fuzz-regressions).
// Leaks show in the AddressSanitizer run of the tests.
#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFileError.h"
#include "project/ProjectReader.h"

using namespace varnolt;
using namespace varnolt::test;

TEST(ProjectReaderRegression, BrokenDocumentTypeAfterAnEntityFailsWithoutLeaking) {
    const auto file = DataDir() / "fuzz-regressions" / "project-broken-entity-in-doctype.vlt";
    for (const bool allowFast : {true, false}) {
        SCOPED_TRACE(allowFast);
        DorvaneProject project;
        try {
            ReadProjectFile(project, file.string(), allowFast);
            FAIL() << "the file loaded";
        } catch (const ProjectFileError& e) {
            EXPECT_NE(std::string(e.what()).find("it is not a readable XML document (line 4:"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(project.SiteMap().Count(), 0);
    }
}
