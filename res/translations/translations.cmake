# The interface's English: res/translations/tavro_en.ts, kept in the repository, compiled to
# tavro_en.qm and built into the program (":/tavro/i18n/tavro_en.qm"), so that an installed
# program needs no file beside it. The Chinese texts are the sources' own.
#
# After adding or changing a text marked for translation (QCoreApplication::translate("Tavro",
# ...), tr(), QT_TRANSLATE_NOOP("Tavro", ...)):
#   cmake --build build --target tavro_update_translations
# puts it into the .ts as unfinished; write its English there (by hand or with Qt Linguist) and
# drop type="unfinished". The test TranslationTest.EveryMarkedTextHasItsEnglish fails until then.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

set(TAVRO_TS_FILES ${CMAKE_SOURCE_DIR}/res/translations/tavro_en.ts)
# The folders lupdate reads, whole, so that texts in files added later are found too.
set(TAVRO_TEXT_DIRS app cli doc lang ops output platform res start view)

qt_add_lrelease(tavro_lang TS_FILES ${TAVRO_TS_FILES} QM_FILES_OUTPUT_VARIABLE TAVRO_QM_FILES)
qt_add_resources(tavro_lang tavro_translations PREFIX /tavro/i18n BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${TAVRO_QM_FILES})

# -locations none: the .ts does not change when code moves, only when texts do.
set(TAVRO_LUPDATE_OPTIONS -silent -locations none -no-obsolete -extensions cpp,h -source-language zh_CN
  -target-language en)
add_custom_target(tavro_update_translations
  COMMAND Qt6::lupdate ${TAVRO_LUPDATE_OPTIONS} ${TAVRO_TEXT_DIRS} -ts ${TAVRO_TS_FILES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Updating the translations from the sources" VERBATIM)
