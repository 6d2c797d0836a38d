# pH sheet of one chamber opening: capture, confirmation and device input (core), the sheet and
# its scale choice dialog (UI).
target_sources(zorla_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TCapturaPesagem.cpp ${CMAKE_CURRENT_LIST_DIR}/TCapturaPesagem.h
  ${CMAKE_CURRENT_LIST_DIR}/TDispositivosPesagem.cpp ${CMAKE_CURRENT_LIST_DIR}/TDispositivosPesagem.h
  ${CMAKE_CURRENT_LIST_DIR}/TEscolhaBalanca.cpp ${CMAKE_CURRENT_LIST_DIR}/TEscolhaBalanca.h
  ${CMAKE_CURRENT_LIST_DIR}/TCodigoBarrasCarcaca.cpp ${CMAKE_CURRENT_LIST_DIR}/TCodigoBarrasCarcaca.h
  ${CMAKE_CURRENT_LIST_DIR}/Ocupado.h
  ${CMAKE_CURRENT_LIST_DIR}/TItensDigitacaoPH.cpp ${CMAKE_CURRENT_LIST_DIR}/TItensDigitacaoPH.h
  ${CMAKE_CURRENT_LIST_DIR}/TLinhasTendal.cpp ${CMAKE_CURRENT_LIST_DIR}/TLinhasTendal.h
  ${CMAKE_CURRENT_LIST_DIR}/TMedicaoPH.cpp ${CMAKE_CURRENT_LIST_DIR}/TMedicaoPH.h
  ${CMAKE_CURRENT_LIST_DIR}/TBaixaManualCarcaca.cpp ${CMAKE_CURRENT_LIST_DIR}/TBaixaManualCarcaca.h
  ${CMAKE_CURRENT_LIST_DIR}/TEstornoPesagem.cpp ${CMAKE_CURRENT_LIST_DIR}/TEstornoPesagem.h
  ${CMAKE_CURRENT_LIST_DIR}/TAnomaliasCarcaca.cpp ${CMAKE_CURRENT_LIST_DIR}/TAnomaliasCarcaca.h
  ${CMAKE_CURRENT_LIST_DIR}/TEvidenciaPesagem.cpp ${CMAKE_CURRENT_LIST_DIR}/TEvidenciaPesagem.h
  ${CMAKE_CURRENT_LIST_DIR}/TCadeiaEvidencia.cpp ${CMAKE_CURRENT_LIST_DIR}/TCadeiaEvidencia.h
  ${CMAKE_CURRENT_LIST_DIR}/TConferenciaParBandas.cpp ${CMAKE_CURRENT_LIST_DIR}/TConferenciaParBandas.h
  ${CMAKE_CURRENT_LIST_DIR}/TIdentificacaoRfid.cpp ${CMAKE_CURRENT_LIST_DIR}/TIdentificacaoRfid.h
  ${CMAKE_CURRENT_LIST_DIR}/TVinculoTagRfid.cpp ${CMAKE_CURRENT_LIST_DIR}/TVinculoTagRfid.h
  ${CMAKE_CURRENT_LIST_DIR}/TLeitorDialogo.cpp ${CMAKE_CURRENT_LIST_DIR}/TLeitorDialogo.h
  ${CMAKE_CURRENT_LIST_DIR}/TTransacaoSessao.cpp ${CMAKE_CURRENT_LIST_DIR}/TTransacaoSessao.h
)
target_sources(zorla_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalhe.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalhe.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheBalanca.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheBalanca.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheBaixaManual.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheBaixaManual.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheEstorno.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheEstorno.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_EvidenciaPesagem.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_EvidenciaPesagem.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheAntenaRFID.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheAntenaRFID.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheRFID.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheRFID.h
  ${CMAKE_CURRENT_LIST_DIR}/CampoCodigoCarcaca.cpp ${CMAKE_CURRENT_LIST_DIR}/CampoCodigoCarcaca.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_EscolhaDispositivo.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_EscolhaDispositivo.h
)
target_sources(digitacaoph PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHDetalheRegistro.cpp)
target_sources(zorla_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TF_MensagemEtiqueta.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_MensagemEtiqueta.h ${CMAKE_CURRENT_LIST_DIR}/TSegundaViaCarcaca.cpp ${CMAKE_CURRENT_LIST_DIR}/TSegundaViaCarcaca.h)
target_sources(zorla_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TF_PreviaEtiqueta.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_PreviaEtiqueta.h)
