<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>SessaoPerdida</name>
    <message>
        <source>A conexão com o banco de dados caiu e já foi restabelecida. A operação em andamento não foi concluída: repita-a.</source>
        <translation>Se cayó la conexión con la base de datos y ya volvió. La operación en curso no terminó: repítala.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu. A estação tenta reconectar sozinha; aguarde a conexão voltar e repita a operação.</source>
        <translation>Se cayó la conexión con la base de datos. La estación se reconecta sola; espere que vuelva y repita la operación.</translation>
    </message>
</context>
<context>
    <name>zorla::DBDateTimeEdit</name>
    <message>
        <source>Limpar</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>Agora</source>
        <translation>Ahora</translation>
    </message>
</context>
<context>
    <name>zorla::EstadoImpressora</name>
    <message>
        <source>A impressora da porta %1 está sem papel.
Coloque papel na impressora e imprima novamente.</source>
        <translation>La impresora del puerto %1 no tiene papel.
Ponga papel e imprima de nuevo.</translation>
    </message>
    <message>
        <source>A impressora da porta %1 está com a cabeça de impressão aberta.
Feche a cabeça e imprima novamente.</source>
        <translation>La impresora del puerto %1 tiene el cabezal abierto.
Cierre el cabezal e imprima de nuevo.</translation>
    </message>
    <message>
        <source>A impressora da porta %1 está em pausa.
Retire a impressora da pausa e imprima novamente.</source>
        <translation>La impresora del puerto %1 está en pausa.
Quite la pausa e imprima de nuevo.</translation>
    </message>
</context>
<context>
    <name>zorla::ExportacaoPlanilha</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No se pudo grabar el archivo %1.</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
</context>
<context>
    <name>zorla::FilaImpressao</name>
    <message>
        <source>A fila de impressão %1 está parada: o relatório ficou aguardando na fila e só será impresso quando a fila for liberada.
Peça ao responsável pela impressora para liberar a fila.</source>
        <translation>La cola de impresión %1 está detenida: el informe quedó esperando y se imprimirá cuando se libere la cola.
Pida al responsable de la impresora que libere la cola.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 está parada: a etiqueta ficou aguardando na fila e só será impressa quando a fila for liberada.
Peça ao responsável pela impressora para liberar a fila.</source>
        <translation>La cola de impresión %1 está detenida: la etiqueta quedó esperando y se imprimirá cuando se libere la cola.
Pida al responsable de la impresora que libere la cola.</translation>
    </message>
</context>
<context>
    <name>zorla::ImpressaoRelatorio</name>
    <message>
        <source>Nenhuma impressora padrão instalada.</source>
        <translation>No hay impresora predeterminada instalada.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>No se pudo imprimir el informe.</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioChecagemPH</name>
    <message>
        <source>Número de Carcaças Aprovadas:</source>
        <translation>Número de Canales Aprobadas:</translation>
    </message>
    <message>
        <source>Número de Carcaças Reprovadas:</source>
        <translation>Número de Canales Rechazadas:</translation>
    </message>
    <message>
        <source>Número de Carcaças Abate Sanitário:</source>
        <translation>Número de Canales Faena Sanitaria:</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças - PSO/PHS</source>
        <translation>Control del pH de las Canales - PSO/PHS</translation>
    </message>
    <message>
        <source>Destino: </source>
        <translation>Destino: </translation>
    </message>
    <message>
        <source>Destino: Outras Listas e MI</source>
        <translation>Destino: Otras Listas y MI</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças</source>
        <translation>Control del pH de las Canales</translation>
    </message>
    <message>
        <source>Setor: Quarteio</source>
        <translation>Sector: Cuarteo</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Número de Carcaças na Câmara:</source>
        <translation>Número de Canales en la Cámara:</translation>
    </message>
    <message>
        <source>Data/Hora/Fechamento:</source>
        <translation>Fecha/Hora/Cierre:</translation>
    </message>
    <message>
        <source>Data/Hora/Abertura:</source>
        <translation>Fecha/Hora/Apertura:</translation>
    </message>
    <message>
        <source>Identificação dos Lotes:</source>
        <translation>Identificación de los Lotes:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Fecha Faena:</translation>
    </message>
    <message>
        <source>Frequência: Avaliar 100% das peças após abertura da câmara e antes do corte.</source>
        <translation>Frecuencia: Evaluar el 100% de las piezas tras la apertura de la cámara y antes del corte.</translation>
    </message>
    <message>
        <source>Padrão: 5,4 - 5,9 (exportação com maturação sanitária). Até 6,4 (exportação para países sem exigência específica para faixa de PH e Mercado Interno)</source>
        <translation>Estándar: 5,4 - 5,9 (exportación con maduración sanitaria). Hasta 6,4 (exportación a países sin exigencia específica de rango de pH y Mercado Interno)</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Inspector de Calidad</translation>
    </message>
    <message>
        <source>Garantia da Qualidade</source>
        <translation>Aseguramiento de la Calidad</translation>
    </message>
    <message>
        <source>Nro da</source>
        <translation>Nro. de</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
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
        <translation>Mapa de Registro de pH en Media Canal</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Linha Produção:</source>
        <translation>Línea Producción:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Fecha Faena:</translation>
    </message>
    <message>
        <source>Câmara:</source>
        <translation>Cámara:</translation>
    </message>
    <message>
        <source>Data/Hora/Abertura:</source>
        <translation>Fecha/Hora/Apertura:</translation>
    </message>
    <message>
        <source>Sequência Abertura:</source>
        <translation>Secuencia Apertura:</translation>
    </message>
    <message>
        <source>TOTAL DE CARCAÇAS:</source>
        <translation>TOTAL DE CANALES:</translation>
    </message>
    <message>
        <source>TOTAL NA CÂMARA:</source>
        <translation>TOTAL EN LA CÁMARA:</translation>
    </message>
    <message>
        <source>PROCEDIMENTO/FREQUÊNCIA:</source>
        <translation>PROCEDIMIENTO/FRECUENCIA:</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Inspector de Calidad</translation>
    </message>
    <message>
        <source>Supervisor de Qualidade</source>
        <translation>Supervisor de Calidad</translation>
    </message>
    <message>
        <source>Garantia de Qualidade</source>
        <translation>Aseguramiento de Calidad</translation>
    </message>
    <message>
        <source>Lote/Seq./</source>
        <translation>Lote/Sec./</translation>
    </message>
    <message>
        <source>Banda/</source>
        <translation>Media/</translation>
    </message>
    <message>
        <source>Nrº. D.I.A.</source>
        <translation>Nº D.I.A.</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioPlanilhaPH</name>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>zorla::SaidaImpressora</name>
    <message>
        <source>A impressora da porta %1 não recebeu a etiqueta em %2 segundos: a etiqueta não foi impressa.
Verifique se a impressora está ligada, com papel e fora de pausa, e imprima novamente.</source>
        <translation>La impresora del puerto %1 no recibió la etiqueta en %2 segundos: la etiqueta no se imprimió.
Verifique que la impresora esté encendida, con papel y sin pausa, e imprima de nuevo.</translation>
    </message>
</context>
<context>
    <name>zorla::TAnomaliasCarcaca</name>
    <message>
        <source>Banda %1</source>
        <translation>Media %1</translation>
    </message>
</context>
<context>
    <name>zorla::TCapturaPesagem</name>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça foi gravada.</source>
        <translation>Se cayó la conexión con la base de datos durante la confirmación. El pesaje de esta canal quedó grabado.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça não foi gravada: leia a etiqueta e pese-a novamente.</source>
        <translation>Se cayó la conexión con la base de datos durante la confirmación. El pesaje de esta canal NO quedó grabado: lea la etiqueta y pésela de nuevo.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação e ainda não voltou. Quando ela voltar, a planilha mostrará se a pesagem desta carcaça foi gravada; não a pese de novo antes disso.</source>
        <translation>Se cayó la conexión con la base de datos durante la confirmación y aún no volvió. Cuando vuelva, la planilla mostrará si el pesaje de esta canal quedó grabado; no la pese de nuevo antes.</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Carcaça...</source>
        <translation>Esperando pesaje de la canal...</translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem! </source>
        <translation>¡Abra el pesaje primero! </translation>
    </message>
    <message>
        <source>Carcaça já Pesada!</source>
        <translation>¡Canal ya pesada!</translation>
    </message>
    <message>
        <source>Registro Abate não localizado para Câmara e Data Abate selecionado!!!</source>
        <translation>¡Registro de faena no encontrado para la cámara y fecha de faena elegidas!</translation>
    </message>
    <message>
        <source>É Necessário Informar o Peso!</source>
        <translation>¡Falta el peso!</translation>
    </message>
    <message>
        <source>Carcaça já Pesada, É necessário Fazer o estorno da Mesma!</source>
        <translation>¡Canal ya pesada! Anule su pesaje primero.</translation>
    </message>
    <message>
        <source>Aguardando Leitura da Carcaça...</source>
        <translation>Esperando lectura de la canal...</translation>
    </message>
    <message>
        <source>Erro ao Executar a pesagem : </source>
        <translation>Error al pesar: </translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la rutina de pesaje. Error:</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Abrir Pesaje</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-&amp;Cerrar Pesaje</translation>
    </message>
</context>
<context>
    <name>zorla::TCodigoBarrasCarcaca</name>
    <message>
        <source>Código de Barras inválido! </source>
        <translation>¡Código de barras inválido! </translation>
    </message>
    <message>
        <source>O Código de Barras deve ter 16 posições! </source>
        <translation>¡El código de barras debe tener 16 posiciones! </translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>¡Código de barras con origen (%1) inválido!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>¡Código de barras con media (%1) inválida!</translation>
    </message>
</context>
<context>
    <name>zorla::TConferenciaParBandas</name>
    <message>
        <source>peso %1 kg x %2 kg (diferença de %3%, limite %4%)</source>
        <translation>peso %1 kg x %2 kg (diferencia %3%, límite %4%)</translation>
    </message>
    <message>
        <source>pH %1 x %2 (diferença de %3, limite %4)</source>
        <translation>pH %1 x %2 (diferencia %3, límite %4)</translation>
    </message>
    <message>
        <source>Bandas %1 e %2: %3.</source>
        <translation>Medias %1 y %2: %3.</translation>
    </message>
    <message>
        <source>Verifique o par de bandas! </source>
        <translation>¡Revise el par de medias! </translation>
    </message>
</context>
<context>
    <name>zorla::TDispositivosPesagem</name>
    <message>
        <source>É Necessário configurar a balança nos parâmetros do Terminal!</source>
        <translation>¡Configure la balanza en los parámetros del terminal!</translation>
    </message>
    <message>
        <source>%1 sem comunicação (%2)! A estação volta a ler sozinha quando o dispositivo responder.</source>
        <translation>¡%1 sin comunicación (%2)! La estación vuelve a leer sola cuando el dispositivo responda.</translation>
    </message>
    <message>
        <source>%1 comunicando novamente (%2).</source>
        <translation>%1 comunicando de nuevo (%2).</translation>
    </message>
    <message>
        <source>Leitor de Código de Barras</source>
        <translation>Lector de Código de Barras</translation>
    </message>
    <message>
        <source>Leitor de PH</source>
        <translation>Lector de PH</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Antena RFID</source>
        <translation>Antena RFID</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ConexaoPerdida</name>
    <message>
        <source>Conexão com o banco de dados</source>
        <translation>Conexión con la base de datos</translation>
    </message>
    <message>
        <source>&amp;Tentar agora</source>
        <translation>&amp;Intentar ahora</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Nova tentativa em %1 s.</source>
        <translation>Sin conexión con la base de datos. Nuevo intento en %1 s.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Reconectando...</source>
        <translation>Sin conexión con la base de datos. Reconectando...</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Ver los detalles del elemento elegido</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Ver el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPH</name>
    <message>
        <source>Digitação de PH</source>
        <translation>Digitación de pH</translation>
    </message>
    <message>
        <source>&amp;Preencher Planilha</source>
        <translation>&amp;Llenar Planilla</translation>
    </message>
    <message>
        <source>Preencher Planilha</source>
        <translation>Llenar Planilla</translation>
    </message>
    <message>
        <source>Imprimir Planilha &amp;Coleta</source>
        <translation>Imprimir Planilla de &amp;Recolección</translation>
    </message>
    <message>
        <source>Imprime Planilha Coleta</source>
        <translation>Imprime la planilla de recolección</translation>
    </message>
    <message>
        <source>&amp;Imprimir Planilha Preenchida</source>
        <translation>&amp;Imprimir Planilla Llena</translation>
    </message>
    <message>
        <source>Imprime Planilha Preenchida</source>
        <translation>Imprime la planilla llena</translation>
    </message>
    <message>
        <source>Linha Produção</source>
        <translation>Línea Producción</translation>
    </message>
    <message>
        <source>Data do Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Fecha/Hora</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Liberada</source>
        <translation>Liberada</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>A planilha de PH não está disponível nesta instalação.</source>
        <translation>La planilla de pH no está disponible en esta instalación.</translation>
    </message>
    <message>
        <source>É necessário selecionar o(s) histórico(s) que deseja Imprimir.</source>
        <translation>Marque el(los) registro(s) que desea imprimir.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalhe</name>
    <message>
        <source>Detalhes da Digitação de PH</source>
        <translation>Detalle de la Digitación de pH</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactivo</translation>
    </message>
    <message>
        <source>Código Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Inicia la lectura de pesos de la balanza</translation>
    </message>
    <message>
        <source>F2-&amp;E&amp;storno</source>
        <translation>F2-&amp;Anular</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Anula el último pesaje</translation>
    </message>
    <message>
        <source>F3-2a &amp;Via Etq. Garrão</source>
        <translation>F3-2ª &amp;Copia Etiq. Garrón</translation>
    </message>
    <message>
        <source>Imprime Segunda Via Etiqueta Garrão</source>
        <translation>Imprime la segunda copia de la etiqueta de garrón</translation>
    </message>
    <message>
        <source>F4-Baixar &amp;Carcaça</source>
        <translation>F4-Dar de Baja &amp;Canal</translation>
    </message>
    <message>
        <source>Baixar Carcaças</source>
        <translation>Dar de baja canales</translation>
    </message>
    <message>
        <source>F6-Balança</source>
        <translation>F6-Balanza</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>F7-Antena RFID</source>
        <translation>F7-Antena RFID</translation>
    </message>
    <message>
        <source>Antena RFID</source>
        <translation>Antena RFID</translation>
    </message>
    <message>
        <source>F9-Evidência</source>
        <translation>F9-Evidencia</translation>
    </message>
    <message>
        <source>Evidência da pesagem da banda atual</source>
        <translation>Evidencia del pesaje de la media canal actual</translation>
    </message>
    <message>
        <source>Maturação</source>
        <translation>Maduración</translation>
    </message>
    <message>
        <source>Status Conexão Leitor Código Barra</source>
        <translation>Estado de conexión del lector de código de barras</translation>
    </message>
    <message>
        <source>Status Conexão Leitor PH</source>
        <translation>Estado de conexión del lector de pH</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha Faena</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Data/Hora Fechamento</source>
        <translation>Fecha/Hora Cierre</translation>
    </message>
    <message>
        <source>Sequência Fechamento</source>
        <translation>Secuencia Cierre</translation>
    </message>
    <message>
        <source>Data/Hora Abertura</source>
        <translation>Fecha/Hora Apertura</translation>
    </message>
    <message>
        <source>Sequência Abertura</source>
        <translation>Secuencia Apertura</translation>
    </message>
    <message>
        <source>Data Início Coleta</source>
        <translation>Inicio Recolección</translation>
    </message>
    <message>
        <source>Data Final Coleta</source>
        <translation>Fin Recolección</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Inspector de Calidad</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Pesaje Automático</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirma</translation>
    </message>
    <message>
        <source>Linha Produção Tendal:</source>
        <translation>Línea Producción Tendal:</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>O.P.</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tara &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Liquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Lote/Sequência/Banda</source>
        <translation>Lote/Secuencia/Media</translation>
    </message>
    <message>
        <source>Nº D.I.A.</source>
        <translation>Nº D.I.A.</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Peso Resfriado</source>
        <translation>Peso Enfriado</translation>
    </message>
    <message>
        <source>Conferir</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Ítems</translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem!</source>
        <translation>¡Abra el pesaje primero!</translation>
    </message>
    <message>
        <source>Desclassificação</source>
        <translation>Descalificación</translation>
    </message>
    <message>
        <source>Ponto </source>
        <translation>Punto </translation>
    </message>
    <message>
        <source>Motivo Desclassificação</source>
        <translation>Motivo Descalificación</translation>
    </message>
    <message>
        <source>Resultado Desclassificação</source>
        <translation>Resultado Descalificación</translation>
    </message>
    <message>
        <source>PH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Incluir Anomalia</source>
        <translation>Agregar Anomalía</translation>
    </message>
    <message>
        <source>Excluir Anomalia</source>
        <translation>Quitar Anomalía</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Pesaje Desactivado</translation>
    </message>
    <message>
        <source>Status Conexão Balança</source>
        <translation>Estado Conexión Balanza</translation>
    </message>
    <message>
        <source>Status Conexão Antena RFID</source>
        <translation>Estado Conexión Antena RFID</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheAntenaRFID</name>
    <message>
        <source>Antena</source>
        <translation>Antena</translation>
    </message>
    <message>
        <source>Configuração Antena RFID </source>
        <translation>Configuración Antena RFID </translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheBaixaManual</name>
    <message>
        <source>Baixa de Carcaça Manual</source>
        <translation>Baja Manual de Canal</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>% Quebra</source>
        <translation>% Merma</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Usuário sem permissão para esta operação!</source>
        <translation>¡Usuario sin permiso para esta operación!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheBalanca</name>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Configuração Balança</source>
        <translation>Configuración Balanza</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Anular Pesaje</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheRFID</name>
    <message>
        <source>Digitacao PH Detalhe RFID</source>
        <translation>Digitación pH Detalle RFID</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHPlanilhaPreenchida</name>
    <message>
        <source>Imprimir Planilha Coleta/Preenchida</source>
        <translation>Imprimir Planilla Recolección/Llena</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças PSO/PHS</source>
        <translation>Control del pH de las Canales PSO/PHS</translation>
    </message>
    <message>
        <source>Imprime Frequência e Padrão</source>
        <translation>Imprime Frecuencia y Estándar</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Ordenar por </source>
        <translation>Ordenar por </translation>
    </message>
    <message>
        <source>Lote/Seq./Banda</source>
        <translation>Lote/Sec./Media</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>zorla::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Busca</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>zorla::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>zorla::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal</name>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Busca el texto en cualquier parte del campo</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza con</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Busca el texto al inicio del campo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Busca el texto al final del campo</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaMultiplaSelecao</name>
    <message>
        <source>Selecionar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Registros: %1</source>
        <translation>Registros: %1</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Gerando o relatório...</source>
        <translation>Generando el informe...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Nenhuma página</source>
        <translation>Ninguna página</translation>
    </message>
    <message>
        <source>Imprimindo...</source>
        <translation>Imprimiendo...</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Ver el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envía</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>El archivo indicado ya existe. <byte value="xd"/>
¿Desea sobrescribirlo?</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No se pudo grabar el archivo %1.</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al generar el archivo! Verifique que esté instalado Office u OpenOffice.</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Proceso Concluido ::.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! <byte value="xd"/>
¿Desea ver la planilla?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>No se pudo iniciar Microsoft Excel ni OpenOffice.<byte value="xd"/>
¡Verifique que uno de ellos esté instalado!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão instalada.</source>
        <translation>Ninguna impresora predeterminada instalada.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>No fue posible imprimir el informe.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>¡Falta la ruta para guardar el archivo. Verifique!</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>No hay informe para exportar.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>No hay datos para exportar.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Relatorio_Default5</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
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
        <translation>Digite el nombre del usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden!</translation>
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
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>zorla::TIdentificacaoRfid</name>
    <message>
        <source>O semáforo parou de responder e foi desligado nesta planilha.</source>
        <translation>El semáforo dejó de responder y se apagó en esta planilla.</translation>
    </message>
</context>
<context>
    <name>zorla::TItensDigitacaoPH</name>
    <message>
        <source>Operação não permitida! Carcaça já foi Expedida!</source>
        <translation>¡Operación no permitida! La canal ya fue expedida.</translation>
    </message>
    <message>
        <source>Operação não permitida! Carcaça já foi Desossada ou Cancelada no Sistema!</source>
        <translation>¡Operación no permitida! La canal ya fue deshuesada o cancelada.</translation>
    </message>
</context>
</TS>
