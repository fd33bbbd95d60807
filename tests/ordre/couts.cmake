# The longest tests start first on a machine that has never run them (CTest learns the times
# afterwards), so that none of them is left running alone at the end. Seconds, roughly.
set_tests_properties(ToutOuRienAbandon.SuppressionEtRestauration PROPERTIES COST 20)
set_tests_properties(OutilBaseOccupee.LotArreteAvecLaRaisonEnFrancaisUneFois PROPERTIES COST 11)
set_tests_properties(ArretBrutal.BaseIntacteEtPersonnagesTerminesInchanges PROPERTIES COST 8)
foreach(lot 0 1 2 3)
    set_tests_properties(Lots/SoakCreation.ChaquePersonnageEstSain/${lot} PROPERTIES COST 5)
endforeach()
set_tests_properties(PdfLotTest.PlusieursFilsMemesPagesQueSeulEtQueChaqueFiche PROPERTIES COST 5)
set_tests_properties(ProgrammeEtOutil.CreentEnMemeTempsSurLeMemeDossier PROPERTIES COST 4)
set_tests_properties(LotGraine.MemesPersonnagesQueLaReference PROPERTIES COST 3)
