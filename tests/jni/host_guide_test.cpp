// The host's guide (docs/android-host.md) against what is built: its table of the static methods
// the game calls names exactly the methods the library looks up, each with the signature the
// Java host class declares, and its table of native methods names methods the class declares
// and the library exports under their JNI names.
#include <gtest/gtest.h>
#include <jni.h>

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "android/HostClass.h"

namespace {

using Methods = std::set<std::pair<std::string, std::string>>;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The rows "| `name` | `signature` | ..." of the table under the guide's heading.
Methods guideTable(const std::string& guide, const std::string& heading) {
    Methods rows;
    const std::size_t start = guide.find("## " + heading);
    if (start == std::string::npos) return rows;
    const std::size_t end = guide.find("\n## ", start + 3);
    const std::string section = guide.substr(start, end == std::string::npos ? std::string::npos : end - start);
    static const std::regex row(R"(\n\| `(\w+)` \| `([^`]+)` \|)");
    for (std::sregex_iterator it(section.begin(), section.end(), row), last; it != last; ++it)
        rows.emplace((*it)[1], (*it)[2]);
    return rows;
}

// Every ("name", "signature") the library's Java host passes to its lookups.
Methods lookedUpByTheLibrary() {
    const std::string source = fileText(SLICEFIELD_SOURCE_DIR "/android/JavaHostActivity.cpp");
    Methods calls;
    static const std::regex call(R"re((?:callVoid|lookUp)\("(\w+)", "([^"]+)")re");
    for (std::sregex_iterator it(source.begin(), source.end(), call), last; it != last; ++it)
        calls.emplace((*it)[1], (*it)[2]);
    return calls;
}

class HostGuide : public testing::Test {
protected:
    static void SetUpTestSuite() {
        JavaVMOption options[2];
        std::string classPath = std::string("-Djava.class.path=") + SLICEFIELD_JAVA_CLASS_DIR;
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&s_vm, reinterpret_cast<void**>(&s_env), &args), JNI_OK);
    }

    // True when the host class declares a static method of that name and signature.
    static bool declared(const std::string& name, const std::string& signature) {
        jclass host = s_env->FindClass(SLICEFIELD_HOST_CLASS_PATH);
        if (!host) {
            s_env->ExceptionClear();
            return false;
        }
        const bool found = s_env->GetStaticMethodID(host, name.c_str(), signature.c_str()) != nullptr;
        s_env->ExceptionClear();
        s_env->DeleteLocalRef(host);
        return found;
    }

    static inline JavaVM* s_vm = nullptr;
    static inline JNIEnv* s_env = nullptr;
};

TEST_F(HostGuide, TheStaticMethodsTableIsWhatTheGameCallsWithTheHostClassesSignatures) {
    const std::string guide = fileText(SLICEFIELD_SOURCE_DIR "/docs/android-host.md");
    const Methods table = guideTable(guide, "Static methods the game calls");
    ASSERT_FALSE(table.empty()) << "no table of static methods in the guide";
    EXPECT_EQ(table, lookedUpByTheLibrary());
    for (const auto& [name, signature] : table) EXPECT_TRUE(declared(name, signature)) << name << signature;
}

TEST_F(HostGuide, TheNativeMethodsTableIsDeclaredByTheHostClassAndExportedByTheLibrary) {
    const std::string guide = fileText(SLICEFIELD_SOURCE_DIR "/docs/android-host.md");
    const Methods table = guideTable(guide, "Native methods the host calls");
    ASSERT_EQ(table.size(), 4u) << "the guide's table of native methods";
    void* library = dlopen(SLICEFIELD_GAME_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (!library) library = dlopen(SLICEFIELD_GAME_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const auto& [name, signature] : table) {
        EXPECT_TRUE(declared(name, signature)) << name << signature;
        std::string symbol = "Java_" + std::string(SLICEFIELD_HOST_CLASS_PATH) + "_" + name;
        std::replace(symbol.begin(), symbol.end(), '/', '_');
        EXPECT_NE(dlsym(library, symbol.c_str()), nullptr) << symbol;
    }
}

} // namespace
