<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="智能展示分组">
        <source>智能展示分组</source>
        <translation>智能展示分組</translation>
    </message>
    <message id="智能排序">
        <source>智能排序</source>
        <translation>智能排序</translation>
    </message>
    <message id="置顶">
        <source>置顶</source>
        <translation>置頂</translation>
    </message>
    <message id="置底">
        <source>置底</source>
        <translation>置底</translation>
    </message>
    <message id="股票预警">
        <source>股票预警</source>
        <translation>股票預警</translation>
    </message>
    <message id="复制至其他分组">
        <source>复制至其他分组</source>
        <translation>複製至其他分組</translation>
    </message>
    <message id="移出分组">
        <source>移出分组</source>
        <translation>移出分組</translation>
    </message>
    <message id="移动至其他分组">
        <source>移动至其他分组</source>
        <translation>移動至其他分組</translation>
    </message>
    <message id="查看报价">
        <source>查看报价</source>
        <translation>查看報價</translation>
    </message>
    <message id="上移一位">
        <source>上移一位</source>
        <translation>上移一位</translation>
    </message>
    <message id="下移一位">
        <source>下移一位</source>
        <translation>下移一位</translation>
    </message>
    <message id="智能展示">
        <source>智能展示</source>
        <translation>智能展示</translation>
    </message>
    <message id="编辑备注">
        <source>编辑备注</source>
        <translation>編輯備註</translation>
    </message>
    <message id="列表显示备注">
        <source>列表显示备注</source>
        <translation>列表顯示備註</translation>
    </message>
    <message id="未知股票">
        <source>未知股票</source>
        <translation>未知股票</translation>
    </message>
    <message id="删除失效的股票">
        <source>删除失效的股票</source>
        <translation>刪除失效的股票</translation>
    </message>
    <message id="智能排序下，不支持跨市场自定义排序。是否关闭智能排序？">
        <source>智能排序下，不支持跨市场自定义排序。是否关闭智能排序？</source>
        <translation>智能排序下，不支援跨市場自訂排序。是否關閉智能排序？</translation>
    </message>
    <message id="置顶操作将在恢复默认排序之后生效">
        <source>置顶操作将在恢复默认排序之后生效</source>
        <translation>置頂操作將在恢復預設排序之後生效</translation>
    </message>
    <message id="置底操作将在恢复默认排序之后生效">
        <source>置底操作将在恢复默认排序之后生效</source>
        <translation>置底操作將在恢復預設排序之後生效</translation>
    </message>
    <message id="仅在默认状态下，支持自定义排序。是否恢复为默认排序？">
        <source>仅在默认状态下，支持自定义排序。是否恢复为默认排序？</source>
        <translation>僅在預設狀態下，支援自訂排序。是否恢復為預設排序？</translation>
    </message>
    <message id="恢复">
        <source>恢复</source>
        <translation>恢復</translation>
    </message>
    <message id="新建分组">
        <source>新建分组</source>
        <translation>新建分組</translation>
    </message>
    <message id="重命名">
        <source>重命名</source>
        <translation>重新命名</translation>
    </message>
    <message id="请输入新建分组名称：">
        <source>请输入新建分组名称：</source>
        <translation>請輸入新建分組名稱：</translation>
    </message>
    <message id="请输入分组新名称：">
        <source>请输入分组新名称：</source>
        <translation>請輸入分組新名稱：</translation>
    </message>
    <message id="最多5个汉字/10个字符">
        <source>最多5个汉字/10个字符</source>
        <translation>最多5個漢字/10個字元</translation>
    </message>
    <message id="分组名称不能超过5个汉字/10个字符">
        <source>分组名称不能超过5个汉字/10个字符</source>
        <translation>分組名稱不能超過5個漢字/10個字元</translation>
    </message>
    <message id="该分组已存在，请重新输入">
        <source>该分组已存在，请重新输入</source>
        <translation>該分組已存在，請重新輸入</translation>
    </message>
    <message id="请选择删除的分组：">
        <source>请选择删除的分组：</source>
        <translation>請選擇刪除的分組：</translation>
    </message>
    <message id="请选择移动的分组：">
        <source>请选择移动的分组：</source>
        <translation>請選擇移動的分組：</translation>
    </message>
    <message id="请选择复制的分组：">
        <source>请选择复制的分组：</source>
        <translation>請選擇複製的分組：</translation>
    </message>
    <message id="请选择添加的分组：">
        <source>请选择添加的分组：</source>
        <translation>請選擇添加的分組：</translation>
    </message>
    <message id="市场">
        <source>市场</source>
        <translation>市場</translation>
    </message>
    <message id="自选管理">
        <source>自选管理</source>
        <translation>自選管理</translation>
    </message>
    <message id="分组管理">
        <source>分组管理</source>
        <translation>分組管理</translation>
    </message>
    <message id="智能展示管理">
        <source>智能展示管理</source>
        <translation>智能展示管理</translation>
    </message>
    <message id="列表显示偏好">
        <source>列表显示偏好</source>
        <translation>列表顯示偏好</translation>
    </message>
    <message id="自选分组">
        <source>自选分组</source>
        <translation>自選分組</translation>
    </message>
    <message id="删除失效股票">
        <source>删除失效股票</source>
        <translation>刪除失效股票</translation>
    </message>
    <message id="删除股票">
        <source>删除股票</source>
        <translation>刪除股票</translation>
    </message>
    <message id="中的股票">
        <source>中的股票</source>
        <translation>中的股票</translation>
    </message>
    <message id="输入港股代码/名称/拼音">
        <source>输入港股代码/名称/拼音</source>
        <translation>輸入港股代碼/名稱/拼音</translation>
    </message>
    <message id="输入美股代码/名称/拼音">
        <source>输入美股代码/名称/拼音</source>
        <translation>輸入美股代碼/名稱/拼音</translation>
    </message>
    <message id="输入沪深代码/名称/拼音">
        <source>输入沪深代码/名称/拼音</source>
        <translation>輸入滬深代碼/名稱/拼音</translation>
    </message>
    <message id="删除分组">
        <source>删除分组</source>
        <translation>刪除分組</translation>
    </message>
    <message id="确认要删除分组吗？">
        <source>确认要删除分组吗？</source>
        <translation>確認要刪除分組嗎？</translation>
    </message>
    <message id="在对应的交易时间下，设置在该时段下默认展示的自选分组；每次重新启动软件即在自选列表展示所选的自选分组（交易、面板的自选分组不适用）">
        <source>在对应的交易时间下，设置在该时段下默认展示的自选分组；每次重新启动软件即在自选列表展示所选的自选分组（交易、面板的自选分组不适用）</source>
        <translation>在對應的交易時間下，設定在該時段下預設展示的自選分組；每次重新啟動軟件即在自選列表展示所選的自選分組（交易、面板的自選分組不適用）</translation>
    </message>
    <message id="港股时段   8:00 - 18:30 GMT+ 8">
        <source>港股时段   8:00 - 18:30 GMT+ 8</source>
        <translation>港股時段   8:00 - 18:30 GMT+ 8</translation>
    </message>
    <message id="美股时段   18:30 - 8:00 (+1) GMT+ 8">
        <source>美股时段   18:30 - 8:00 (+1) GMT+ 8</source>
        <translation>美股時段   18:30 - 8:00 (+1) GMT+ 8</translation>
    </message>
    <message id="恢复默认设置">
        <source>恢复默认设置</source>
        <translation>恢復預設設定</translation>
    </message>
    <message id="自选列表偏好">
        <source>自选列表偏好</source>
        <translation>自選列表偏好</translation>
    </message>
    <message id="趋势图">
        <source>趋势图</source>
        <translation>趨勢圖</translation>
    </message>
    <message id="涨跌幅色块">
        <source>涨跌幅色块</source>
        <translation>漲跌幅色塊</translation>
    </message>
    <message id="盘前盘后价格">
        <source>盘前盘后价格</source>
        <translation>盤前盤後價格</translation>
    </message>
    <message id="延时15分钟">
        <source>延时15分钟</source>
        <translation>延時15分鐘</translation>
    </message>
    <message id="备注名称">
        <source>备注名称</source>
        <translation>備註名稱</translation>
    </message>
    <message id="替换标的名称显示在自选股列表">
        <source>替换标的名称显示在自选股列表</source>
        <translation>替換標的名稱顯示在自選股列表</translation>
    </message>
    <message id="添加备注名称">
        <source>添加备注名称</source>
        <translation>添加備註名稱</translation>
    </message>
    <message id="描述">
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message id="添加描述">
        <source>添加描述</source>
        <translation>添加描述</translation>
    </message>
    <message id="删除">
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message id="保存">
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message id="是否保存本次操作">
        <source>是否保存本次操作</source>
        <translation>是否保存本次操作</translation>
    </message>
    <message id="不保存">
        <source>不保存</source>
        <translation>不保存</translation>
    </message>
    <message id="是否删除备注">
        <source>是否删除备注</source>
        <translation>是否刪除備註</translation>
    </message>
    <message id="不删除">
        <source>不删除</source>
        <translation>不刪除</translation>
    </message>
    <message id="添加分组">
        <source>添加分组</source>
        <translation>添加分組</translation>
    </message>
    <message id="自选">
        <source>自选</source>
        <translation>自選</translation>
    </message>
    <message id="名称代码">
        <source>名称代码</source>
        <translation>名稱代碼</translation>
    </message>
    <message id="暂无其他自定义分组，可点击“新建分组”创建">
        <source>暂无其他自定义分组，可点击“新建分组”创建</source>
        <translation>暫無其他自定義分組，可點擊“新建分組”創建</translation>
    </message>
    <message id="暂无可删除的分组">
        <source>暂无可删除的分组</source>
        <translation>暫無可刪除的分組</translation>
    </message>
</context>
</TS>
