<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>SessaoPerdida</name>
    <message>
        <source>A conexão com o banco de dados caiu e já foi restabelecida. A operação em andamento não foi concluída: repita-a.</source>
        <translation>The database connection dropped and is back. The operation in progress did not finish: do it again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu. A estação tenta reconectar sozinha; aguarde a conexão voltar e repita a operação.</source>
        <translation>The database connection dropped. The station reconnects by itself; wait until it is back and do the operation again.</translation>
    </message>
</context>
<context>
    <name>zorla::DBDateTimeEdit</name>
    <message>
        <source>Limpar</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Agora</source>
        <translation>Now</translation>
    </message>
</context>
<context>
    <name>zorla::EstadoImpressora</name>
    <message>
        <source>A impressora da porta %1 está sem papel.
Coloque papel na impressora e imprima novamente.</source>
        <translation>The printer on port %1 is out of paper.
Load paper and print again.</translation>
    </message>
    <message>
        <source>A impressora da porta %1 está com a cabeça de impressão aberta.
Feche a cabeça e imprima novamente.</source>
        <translation>The printer on port %1 has its print head open.
Close the head and print again.</translation>
    </message>
    <message>
        <source>A impressora da porta %1 está em pausa.
Retire a impressora da pausa e imprima novamente.</source>
        <translation>The printer on port %1 is paused.
Unpause it and print again.</translation>
    </message>
</context>
<context>
    <name>zorla::ExportacaoPlanilha</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not save the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>Could not save the file %1.</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>zorla::FilaImpressao</name>
    <message>
        <source>A fila de impressão %1 está parada: o relatório ficou aguardando na fila e só será impresso quando a fila for liberada.
Peça ao responsável pela impressora para liberar a fila.</source>
        <translation>The print queue %1 is stopped: the report is waiting and will print when the queue is released.
Ask the printer&apos;s owner to release the queue.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 está parada: a etiqueta ficou aguardando na fila e só será impressa quando a fila for liberada.
Peça ao responsável pela impressora para liberar a fila.</source>
        <translation>The print queue %1 is stopped: the label is waiting and will print when the queue is released.
Ask the printer&apos;s owner to release the queue.</translation>
    </message>
</context>
<context>
    <name>zorla::ImpressaoRelatorio</name>
    <message>
        <source>Nenhuma impressora padrão instalada.</source>
        <translation>No default printer installed.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>Could not print the report.</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioChecagemPH</name>
    <message>
        <source>Número de Carcaças Aprovadas:</source>
        <translation>Carcasses Passed:</translation>
    </message>
    <message>
        <source>Número de Carcaças Reprovadas:</source>
        <translation>Carcasses Failed:</translation>
    </message>
    <message>
        <source>Número de Carcaças Abate Sanitário:</source>
        <translation>Carcasses Sanitary Slaughter:</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças - PSO/PHS</source>
        <translation>Carcass pH Check - PSO/PHS</translation>
    </message>
    <message>
        <source>Destino: </source>
        <translation>Destination: </translation>
    </message>
    <message>
        <source>Destino: Outras Listas e MI</source>
        <translation>Destination: Other Lists and Home Market</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças</source>
        <translation>Carcass pH Check</translation>
    </message>
    <message>
        <source>Setor: Quarteio</source>
        <translation>Section: Quartering</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Número de Carcaças na Câmara:</source>
        <translation>Carcasses in the Chamber:</translation>
    </message>
    <message>
        <source>Data/Hora/Fechamento:</source>
        <translation>Closing Date/Time:</translation>
    </message>
    <message>
        <source>Data/Hora/Abertura:</source>
        <translation>Opening Date/Time:</translation>
    </message>
    <message>
        <source>Identificação dos Lotes:</source>
        <translation>Lots:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Slaughter Date:</translation>
    </message>
    <message>
        <source>Frequência: Avaliar 100% das peças após abertura da câmara e antes do corte.</source>
        <translation>Frequency: Check 100% of the pieces after the chamber opens and before cutting.</translation>
    </message>
    <message>
        <source>Padrão: 5,4 - 5,9 (exportação com maturação sanitária). Até 6,4 (exportação para países sem exigência específica para faixa de PH e Mercado Interno)</source>
        <translation>Standard: 5.4 - 5.9 (export with sanitary maturation). Up to 6.4 (export to countries with no specific pH range and Home Market)</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Quality Inspector</translation>
    </message>
    <message>
        <source>Garantia da Qualidade</source>
        <translation>Quality Assurance</translation>
    </message>
    <message>
        <source>Nro da</source>
        <translation>Carcass</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioMapaRegistroPH</name>
    <message>
        <source>Mapa de Registro de pH em Meia Carcaça</source>
        <translation>Half Carcass pH Record</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Linha Produção:</source>
        <translation>Production Line:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Slaughter Date:</translation>
    </message>
    <message>
        <source>Câmara:</source>
        <translation>Chamber:</translation>
    </message>
    <message>
        <source>Data/Hora/Abertura:</source>
        <translation>Opening Date/Time:</translation>
    </message>
    <message>
        <source>Sequência Abertura:</source>
        <translation>Opening Sequence:</translation>
    </message>
    <message>
        <source>TOTAL DE CARCAÇAS:</source>
        <translation>TOTAL CARCASSES:</translation>
    </message>
    <message>
        <source>TOTAL NA CÂMARA:</source>
        <translation>TOTAL IN THE CHAMBER:</translation>
    </message>
    <message>
        <source>PROCEDIMENTO/FREQUÊNCIA:</source>
        <translation>PROCEDURE/FREQUENCY:</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Quality Inspector</translation>
    </message>
    <message>
        <source>Supervisor de Qualidade</source>
        <translation>Quality Supervisor</translation>
    </message>
    <message>
        <source>Garantia de Qualidade</source>
        <translation>Quality Assurance</translation>
    </message>
    <message>
        <source>Lote/Seq./</source>
        <translation>Lot/Seq./</translation>
    </message>
    <message>
        <source>Banda/</source>
        <translation>Half/</translation>
    </message>
    <message>
        <source>Nrº. D.I.A.</source>
        <translation>D.I.A. No.</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioPlanilhaPH</name>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>zorla::SaidaImpressora</name>
    <message>
        <source>A impressora da porta %1 não recebeu a etiqueta em %2 segundos: a etiqueta não foi impressa.
Verifique se a impressora está ligada, com papel e fora de pausa, e imprima novamente.</source>
        <translation>The printer on port %1 did not take the label within %2 seconds: the label was not printed.
Check that the printer is on, has paper and is not paused, and print again.</translation>
    </message>
</context>
<context>
    <name>zorla::TAnomaliasCarcaca</name>
    <message>
        <source>Banda %1</source>
        <translation>Half %1</translation>
    </message>
</context>
<context>
    <name>zorla::TCapturaPesagem</name>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça foi gravada.</source>
        <translation>The database connection dropped during the confirmation. This carcass weighing was saved.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça não foi gravada: leia a etiqueta e pese-a novamente.</source>
        <translation>The database connection dropped during the confirmation. This carcass weighing was NOT saved: read the label and weigh it again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação e ainda não voltou. Quando ela voltar, a planilha mostrará se a pesagem desta carcaça foi gravada; não a pese de novo antes disso.</source>
        <translation>The database connection dropped during the confirmation and is not back yet. When it is back, the sheet will show whether this carcass weighing was saved; do not weigh it again before that.</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Carcaça...</source>
        <translation>Waiting for carcass weight...</translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem! </source>
        <translation>Open the weighing first! </translation>
    </message>
    <message>
        <source>Carcaça já Pesada!</source>
        <translation>Carcass already weighed!</translation>
    </message>
    <message>
        <source>Registro Abate não localizado para Câmara e Data Abate selecionado!!!</source>
        <translation>Slaughter record not found for the chosen chamber and slaughter date!</translation>
    </message>
    <message>
        <source>É Necessário Informar o Peso!</source>
        <translation>Weight missing!</translation>
    </message>
    <message>
        <source>Carcaça já Pesada, É necessário Fazer o estorno da Mesma!</source>
        <translation>Carcass already weighed! Reverse its weighing first.</translation>
    </message>
    <message>
        <source>Aguardando Leitura da Carcaça...</source>
        <translation>Waiting for carcass scan...</translation>
    </message>
    <message>
        <source>Erro ao Executar a pesagem : </source>
        <translation>Weighing error: </translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the weighing routine. Error:</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Open Weighing</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-&amp;Close Weighing</translation>
    </message>
</context>
<context>
    <name>zorla::TCodigoBarrasCarcaca</name>
    <message>
        <source>Código de Barras inválido! </source>
        <translation>Invalid barcode! </translation>
    </message>
    <message>
        <source>O Código de Barras deve ter 16 posições! </source>
        <translation>The barcode must have 16 positions! </translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>Barcode with invalid origin (%1)!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>Barcode with invalid half (%1)!</translation>
    </message>
</context>
<context>
    <name>zorla::TConferenciaParBandas</name>
    <message>
        <source>peso %1 kg x %2 kg (diferença de %3%, limite %4%)</source>
        <translation>weight %1 kg x %2 kg (difference %3%, limit %4%)</translation>
    </message>
    <message>
        <source>pH %1 x %2 (diferença de %3, limite %4)</source>
        <translation>pH %1 x %2 (difference %3, limit %4)</translation>
    </message>
    <message>
        <source>Bandas %1 e %2: %3.</source>
        <translation>Halves %1 and %2: %3.</translation>
    </message>
    <message>
        <source>Verifique o par de bandas! </source>
        <translation>Check the pair of halves! </translation>
    </message>
</context>
<context>
    <name>zorla::TDispositivosPesagem</name>
    <message>
        <source>É Necessário configurar a balança nos parâmetros do Terminal!</source>
        <translation>Set up the scale in the station parameters!</translation>
    </message>
    <message>
        <source>%1 sem comunicação (%2)! A estação volta a ler sozinha quando o dispositivo responder.</source>
        <translation>%1 not communicating (%2)! The station reads again by itself once the device answers.</translation>
    </message>
    <message>
        <source>%1 comunicando novamente (%2).</source>
        <translation>%1 communicating again (%2).</translation>
    </message>
    <message>
        <source>Leitor de Código de Barras</source>
        <translation>Barcode Reader</translation>
    </message>
    <message>
        <source>Leitor de PH</source>
        <translation>pH Reader</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Antena RFID</source>
        <translation>RFID Antenna</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ConexaoPerdida</name>
    <message>
        <source>Conexão com o banco de dados</source>
        <translation>Database connection</translation>
    </message>
    <message>
        <source>&amp;Tentar agora</source>
        <translation>&amp;Try now</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Nova tentativa em %1 s.</source>
        <translation>No database connection. Next try in %1 s.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Reconectando...</source>
        <translation>No database connection. Reconnecting...</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Data changed. Save the record?</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPH</name>
    <message>
        <source>Digitação de PH</source>
        <translation>pH Entry</translation>
    </message>
    <message>
        <source>&amp;Preencher Planilha</source>
        <translation>&amp;Fill Sheet</translation>
    </message>
    <message>
        <source>Preencher Planilha</source>
        <translation>Fill Sheet</translation>
    </message>
    <message>
        <source>Imprimir Planilha &amp;Coleta</source>
        <translation>Print &amp;Collection Sheet</translation>
    </message>
    <message>
        <source>Imprime Planilha Coleta</source>
        <translation>Print the collection sheet</translation>
    </message>
    <message>
        <source>&amp;Imprimir Planilha Preenchida</source>
        <translation>&amp;Print Filled Sheet</translation>
    </message>
    <message>
        <source>Imprime Planilha Preenchida</source>
        <translation>Print the filled sheet</translation>
    </message>
    <message>
        <source>Linha Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Data do Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Date/Time</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Liberada</source>
        <translation>Released</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>A planilha de PH não está disponível nesta instalação.</source>
        <translation>The pH sheet is not available on this installation.</translation>
    </message>
    <message>
        <source>É necessário selecionar o(s) histórico(s) que deseja Imprimir.</source>
        <translation>Select the record(s) you want to print.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalhe</name>
    <message>
        <source>Detalhes da Digitação de PH</source>
        <translation>pH Entry Details</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Código Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Start reading weights from the scale</translation>
    </message>
    <message>
        <source>F2-&amp;E&amp;storno</source>
        <translation>F2-&amp;Reverse</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Reverse the last weighing</translation>
    </message>
    <message>
        <source>F3-2a &amp;Via Etq. Garrão</source>
        <translation>F3-&amp;Copy Hock Label</translation>
    </message>
    <message>
        <source>Imprime Segunda Via Etiqueta Garrão</source>
        <translation>Print a second copy of the hock label</translation>
    </message>
    <message>
        <source>F4-Baixar &amp;Carcaça</source>
        <translation>F4-Write off &amp;Carcass</translation>
    </message>
    <message>
        <source>Baixar Carcaças</source>
        <translation>Write off carcasses</translation>
    </message>
    <message>
        <source>F6-Balança</source>
        <translation>F6-Scale</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>F7-Antena RFID</source>
        <translation>F7-RFID Antenna</translation>
    </message>
    <message>
        <source>Antena RFID</source>
        <translation>RFID Antenna</translation>
    </message>
    <message>
        <source>F9-Evidência</source>
        <translation>F9-Evidence</translation>
    </message>
    <message>
        <source>Evidência da pesagem da banda atual</source>
        <translation>Evidence of the current half weighing</translation>
    </message>
    <message>
        <source>Maturação</source>
        <translation>Maturation</translation>
    </message>
    <message>
        <source>Status Conexão Leitor Código Barra</source>
        <translation>Barcode reader connection status</translation>
    </message>
    <message>
        <source>Status Conexão Leitor PH</source>
        <translation>pH meter connection status</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Data/Hora Fechamento</source>
        <translation>Closing Date/Time</translation>
    </message>
    <message>
        <source>Sequência Fechamento</source>
        <translation>Closing Sequence</translation>
    </message>
    <message>
        <source>Data/Hora Abertura</source>
        <translation>Opening Date/Time</translation>
    </message>
    <message>
        <source>Sequência Abertura</source>
        <translation>Opening Sequence</translation>
    </message>
    <message>
        <source>Data Início Coleta</source>
        <translation>Collection Start</translation>
    </message>
    <message>
        <source>Data Final Coleta</source>
        <translation>Collection End</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Quality Inspector</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Automatic Weighing</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirm</translation>
    </message>
    <message>
        <source>Linha Produção Tendal:</source>
        <translation>Rail Production Line:</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>P.O.</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tare &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Liquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Lote/Sequência/Banda</source>
        <translation>Lot/Sequence/Half</translation>
    </message>
    <message>
        <source>Nº D.I.A.</source>
        <translation>D.I.A. No.</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Peso Resfriado</source>
        <translation>Chilled Weight</translation>
    </message>
    <message>
        <source>Conferir</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem!</source>
        <translation>Open the weighing first!</translation>
    </message>
    <message>
        <source>Desclassificação</source>
        <translation>Disqualification</translation>
    </message>
    <message>
        <source>Ponto </source>
        <translation>Point </translation>
    </message>
    <message>
        <source>Motivo Desclassificação</source>
        <translation>Disqualification Reason</translation>
    </message>
    <message>
        <source>Resultado Desclassificação</source>
        <translation>Disqualification Result</translation>
    </message>
    <message>
        <source>PH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Incluir Anomalia</source>
        <translation>Add Anomaly</translation>
    </message>
    <message>
        <source>Excluir Anomalia</source>
        <translation>Remove Anomaly</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Weighing Off</translation>
    </message>
    <message>
        <source>Status Conexão Balança</source>
        <translation>Scale Connection Status</translation>
    </message>
    <message>
        <source>Status Conexão Antena RFID</source>
        <translation>RFID Antenna Connection Status</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheAntenaRFID</name>
    <message>
        <source>Antena</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Configuração Antena RFID </source>
        <translation>RFID Antenna Settings </translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheBaixaManual</name>
    <message>
        <source>Baixa de Carcaça Manual</source>
        <translation>Manual Carcass Write-off</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>% Quebra</source>
        <translation>% Shrink</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Usuário sem permissão para esta operação!</source>
        <translation>User not allowed to do this!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheBalanca</name>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Configuração Balança</source>
        <translation>Scale Settings</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Reverse Weighing</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheRFID</name>
    <message>
        <source>Digitacao PH Detalhe RFID</source>
        <translation>pH Entry RFID Detail</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHPlanilhaPreenchida</name>
    <message>
        <source>Imprimir Planilha Coleta/Preenchida</source>
        <translation>Print Collection/Filled Sheet</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças PSO/PHS</source>
        <translation>Carcass pH Check PSO/PHS</translation>
    </message>
    <message>
        <source>Imprime Frequência e Padrão</source>
        <translation>Print Frequency and Standard</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Ordenar por </source>
        <translation>Sort by </translation>
    </message>
    <message>
        <source>Lote/Seq./Banda</source>
        <translation>Lot/Seq./Half</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>zorla::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Create a new record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edit the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Delete the current record</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filter the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Print the checking report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>zorla::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>zorla::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal</name>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Search the text anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Search the text at the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Search the text at the end of the field</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaMultiplaSelecao</name>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Registros: %1</source>
        <translation>Records: %1</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Gerando o relatório...</source>
        <translation>Building the report...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Nenhuma página</source>
        <translation>No pages</translation>
    </message>
    <message>
        <source>Imprimindo...</source>
        <translation>Printing...</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>The file given already exists. <byte value="xd"/>
Overwrite it?</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not save the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>Could not save the file %1.</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error creating the file! Check that Office or OpenOffice is installed.</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Process Finished ::.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>Export finished! <byte value="xd"/>
Open the spreadsheet?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>Could not start Microsoft Excel or OpenOffice.<byte value="xd"/>
Check that one of them is installed!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão instalada.</source>
        <translation>No default printer installed.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>The report could not be printed.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path given to save the file. Please check!</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>There is no report to export.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>There is no data to export.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Relatorio_Default5</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>zorla::TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Type the user name and password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match!</translation>
    </message>
</context>
<context>
    <name>zorla::TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>zorla::TIdentificacaoRfid</name>
    <message>
        <source>O semáforo parou de responder e foi desligado nesta planilha.</source>
        <translation>The signal light stopped answering and was switched off on this sheet.</translation>
    </message>
</context>
<context>
    <name>zorla::TItensDigitacaoPH</name>
    <message>
        <source>Operação não permitida! Carcaça já foi Expedida!</source>
        <translation>Not allowed! The carcass was already shipped.</translation>
    </message>
    <message>
        <source>Operação não permitida! Carcaça já foi Desossada ou Cancelada no Sistema!</source>
        <translation>Not allowed! The carcass was already boned or cancelled.</translation>
    </message>
</context>
</TS>
